/*
 * Turns the plain colours of a quad's four corners into premultiplied bytes, using each corner's
 * alpha times the drawing's, clamped to 0..1.
 */
#include "platform/gpu/render/LocalQuad.h"

#include <algorithm>
#include <cstring>

namespace platform::gpu {

namespace {

uint8_t channel(uint32_t color, int shift, double alpha) {
    // Adding 0.5 rounds to the nearest: 0xff at alpha 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(((color >> shift) & 0xff) * alpha + 0.5);
}

}  // namespace

CornerColours premultiplied(const QuadVertices& q, double alpha) {
    CornerColours out;
    for (int i = 0; i < 4; ++i) {
        double a = std::clamp(q.alpha[i] * alpha, 0.0, 1.0);
        uint8_t rgba[4] = {channel(q.color[i], 16, a), channel(q.color[i], 8, a),
                           channel(q.color[i], 0, a), static_cast<uint8_t>(a * 255 + 0.5)};
        std::memcpy(&out[i], rgba, 4);
    }
    return out;
}

}  // namespace platform::gpu
