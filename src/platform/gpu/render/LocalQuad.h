#pragma once

#include <array>
#include <cstdint>

#include "platform/gpu/render/QuadVertices.h"

namespace platform::gpu {

/// A quad in its object's own space, kept from frame to frame: corners in the order
/// top-left, top-right, bottom-left, bottom-right, in floats as the GPU gets them, so that
/// drawing it only transforms the positions.
struct LocalQuad {
    std::array<float, 4> x, y, u, v;

    static LocalQuad of(const QuadVertices& q) {
        LocalQuad out;
        for (int i = 0; i < 4; ++i) {
            out.x[i] = static_cast<float>(q.position[i].x);
            out.y[i] = static_cast<float>(q.position[i].y);
            out.u[i] = static_cast<float>(q.uv[i].x);
            out.v[i] = static_cast<float>(q.uv[i].y);
        }
        return out;
    }
};

/// The corners' colours as the GPU gets them: premultiplied by the corner's alpha times the
/// drawing's, each the bytes r, g, b, a of a vertex.
using CornerColours = std::array<uint32_t, 4>;

/// The colours of a quad's corners drawn at an alpha.
CornerColours premultiplied(const QuadVertices& q, double alpha);

}  // namespace platform::gpu
