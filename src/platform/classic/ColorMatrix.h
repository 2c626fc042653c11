#pragma once

#include <array>
#include <cstdint>

namespace platform::classic {

/// A 4 x 5 colour matrix over unpremultiplied RGBA; the fifth column is an offset in
/// 0..255 units. Rows give red, green, blue and alpha.
struct ColorMatrix {
    std::array<double, 20> m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    /// Applies to an unpremultiplied 0xAARRGGBB colour.
    uint32_t apply(uint32_t argb) const;
};

}  // namespace platform::classic
