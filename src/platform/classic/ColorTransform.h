#pragma once

#include <algorithm>
#include <cstdint>

namespace platform::classic {

/// Per-channel multipliers and offsets (offsets in 0..255 units), applied to
/// unpremultiplied colour: c' = c * multiplier + offset.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    /// Applies to an unpremultiplied 0xAARRGGBB colour.
    uint32_t apply(uint32_t argb) const {
        auto ch = [](uint32_t v, double m, double o) {
            return static_cast<uint32_t>(std::clamp(v * m + o, 0.0, 255.0) + 0.5);
        };
        return ch(argb >> 24, alphaMultiplier, alphaOffset) << 24 |
               ch((argb >> 16) & 0xff, redMultiplier, redOffset) << 16 |
               ch((argb >> 8) & 0xff, greenMultiplier, greenOffset) << 8 |
               ch(argb & 0xff, blueMultiplier, blueOffset);
    }
};

}  // namespace platform::classic
