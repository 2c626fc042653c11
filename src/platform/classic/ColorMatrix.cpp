/*
 * Multiplies one colour by the 4 x 5 matrix, taking the channels in the order red, green, blue,
 * alpha.
 */
#include "platform/classic/ColorMatrix.h"

#include <algorithm>

namespace platform::classic {

uint32_t ColorMatrix::apply(uint32_t argb) const {
    double in[4] = {double((argb >> 16) & 0xff), double((argb >> 8) & 0xff), double(argb & 0xff),
                    double(argb >> 24)};
    uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
        const double* r = &m[row * 5];
        double v = r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4];
        // Clamping comes before rounding, so 300 becomes 255.5 and truncates to 255 without
        // spilling into the next channel.
        out[row] = static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5);
    }
    return out[3] << 24 | out[0] << 16 | out[1] << 8 | out[2];
}

}  // namespace platform::classic
