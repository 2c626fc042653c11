#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/classic/Canvas.h"

namespace hidden_objects::utils {

class Color;

/// Class-wide conversions between packed colour numbers, RGB and HSV, and colour distance
/// tests. A packed colour holds red in bits 16-23, green in 8-15 and blue in 0-7.
class ColorTool {
public:
    /// [red, green, blue] as whole numbers 0-255; bits above 23 are ignored.
    static std::array<int32_t, 3> convertToRGBfromHex(uint32_t hexColor);
    /// Packs channels, each truncated toward zero (not-a-number packs as 0); nothing is clamped.
    static uint32_t convertToHexFromRGB(double red, double green, double blue);
    static uint32_t convertToHexFromArray(const std::array<double, 3>& redgreenblue);
    /// [hue 0-360 (-1 for black, not-a-number for other greys), saturation 0-100,
    /// brightness 0-100].
    static std::array<double, 3> convertRGBToHSV(double red, double green, double blue);
    static std::array<double, 3> convertColorRGBToHSV(const Color& color);
    /// [red, green, blue] as reals 0-255, not rounded.
    static std::array<double, 3> convertHSVToRGB(double h, double s, double v);

    static bool similar(const Color& c1, const Color& c2, double tolerance = 0.1);
    static bool different(const Color& c, const std::vector<Color>& colors, double tolerance = 0.1);
    static std::vector<Color> uniqueColours(const std::vector<Color>& colors, int maximum,
                                            double tolerance = 0.1);
    /// Turns a bitmap grey in place (each channel 0.2225 red + 0.7169 green + 0.0606 blue,
    /// alpha kept) and returns it.
    static platform::classic::Canvas& setBMPGrayScale(platform::classic::Canvas& obj);
};

}  // namespace hidden_objects::utils
