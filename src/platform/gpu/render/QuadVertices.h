#pragma once

#include <array>
#include <cstdint>

#include "platform/gpu/geom/Point.h"

namespace platform::gpu {

/// The four corners of a quad in its object's space, in the order top-left, top-right,
/// bottom-left, bottom-right, with texture coordinates and unpremultiplied colours.
struct QuadVertices {
    std::array<Point, 4> position{};
    std::array<Point, 4> uv{};
    std::array<uint32_t, 4> color{0xffffff, 0xffffff, 0xffffff, 0xffffff};
    std::array<double, 4> alpha{1, 1, 1, 1};
};

}  // namespace platform::gpu
