#pragma once

#include <cstdint>

namespace platform::gpu {

/// One vertex as the GPU gets it: position in stage points after perspective, its
/// perspective weight w (1 in the plane; it makes textures of turned containers follow the
/// perspective), texture coordinates of the texture's source, and a premultiplied colour.
struct Vertex {
    float x, y;
    float w;
    float u, v;
    uint8_t r, g, b, a;
};

static_assert(sizeof(Vertex) == 24, "the GL attribute layout expects packed vertices");

}  // namespace platform::gpu
