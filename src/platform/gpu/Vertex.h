#pragma once

#include <cstdint>

namespace platform::gpu {

/// One vertex as the GPU gets it: position in stage points, texture coordinates of the
/// texture's source, and a premultiplied colour.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

static_assert(sizeof(Vertex) == 20, "the GL attribute layout expects packed vertices");

}  // namespace platform::gpu
