/*
 * Converts colours between packed numbers, RGB channels and HSV, thins out colour lists by
 * distance and greys bitmaps. The functions keep no state between calls. RGB to HSV finds hue from
 * the strongest channel, and the way back splits the wheel into six sectors of 60 degrees.
 * uniqueColours asks different, which asks similar, which rests on Color's distance, so a change
 * to that measure reaches all three.
 */
#include "game/hidden_objects/utils/ColorTool.h"

#include <algorithm>
#include <cmath>

#include "game/hidden_objects/utils/Color.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/ColorMatrix.h"

namespace hidden_objects::utils {

std::array<int32_t, 3> ColorTool::convertToRGBfromHex(uint32_t hexColor) {
    return {static_cast<int32_t>((hexColor >> 16) & 0xff),
            static_cast<int32_t>((hexColor >> 8) & 0xff), static_cast<int32_t>(hexColor & 0xff)};
}

uint32_t ColorTool::convertToHexFromRGB(double red, double green, double blue) {
    auto r = static_cast<uint32_t>(toInt32(red));
    auto g = static_cast<uint32_t>(toInt32(green));
    auto b = static_cast<uint32_t>(toInt32(blue));
    // The parts are merged without masking, so a channel above 255 spills into its neighbour: a
    // green of 256 sets the lowest bit of red.
    return (r << 16) | (g << 8) | b;
}

uint32_t ColorTool::convertToHexFromArray(const std::array<double, 3>& rgb) {
    return convertToHexFromRGB(rgb[0], rgb[1], rgb[2]);
}

std::array<double, 3> ColorTool::convertRGBToHSV(double red, double green, double blue) {
    double r = red / 255, g = green / 255, b = blue / 255;
    double max = std::max({r, g, b});
    double min = std::min({r, g, b});
    double delta = max - min;
    // Black is answered before the division by max.
    if (max == 0)
        return {-1, 0, 0};
    double s = delta / max;
    double h;
    // Ties go to the earlier test, so yellow (255, 255, 0) counts as red-led: (1 - 0) / 1 * 60 =
    // 60. For a grey, delta is 0 and 0 / 0 gives not-a-number, which passes the check below 0
    // unchanged.
    if (r == max) {
        h = (g - b) / delta;
    } else if (g == max) {
        h = 2 + (b - r) / delta;
    } else {
        h = 4 + (r - g) / delta;
    }
    h *= 60;
    if (h < 0)
        h += 360;
    return {h, s * 100, max * 100};
}

std::array<double, 3> ColorTool::convertColorRGBToHSV(const Color& color) {
    return convertRGBToHSV(color.getRed(), color.getGreen(), color.getBlue());
}

std::array<double, 3> ColorTool::convertHSVToRGB(double hue, double saturation, double brightness) {
    double s = saturation / 100, v = brightness / 100;
    // Without saturation the hue is not read at all.
    if (s == 0)
        return {v * 255, v * 255, v * 255};
    // A grey's hue is not a number; there is no sector to take, so it converts as hue 0.
    double h360 = std::isfinite(hue) ? hue - 360 * std::floor(hue / 360) : 0;
    if (h360 >= 360)
        h360 -= 360;  // a tiny negative hue rounds up to a whole turn
    double h = h360 / 60;
    // h360 is below 360 here, so i is 0 to 5 and default stands for sector 5. Hue 90 at full
    // saturation and brightness gives i = 1, f = 0.5, q = 0.5 and p = 0, hence (127.5, 255, 0).
    int i = static_cast<int>(std::floor(h));
    double f = h - i;
    double p = v * (1 - s);
    double q = v * (1 - s * f);
    double t = v * (1 - s * (1 - f));
    std::array<double, 3> rgb;
    switch (i) {
        case 0:
            rgb = {v, t, p};
            break;
        case 1:
            rgb = {q, v, p};
            break;
        case 2:
            rgb = {p, v, t};
            break;
        case 3:
            rgb = {p, q, v};
            break;
        case 4:
            rgb = {t, p, v};
            break;
        default:
            rgb = {v, p, q};
            break;
    }
    for (auto& c : rgb)
        c *= 255;
    return rgb;
}

bool ColorTool::similar(const Color& c1, const Color& c2, double tolerance) {
    // A distance that is not a number fails this comparison, so such a pair counts as different.
    return c1.distance(c2) <= tolerance;
}

bool ColorTool::different(const Color& c, const std::vector<Color>& colors, double tolerance) {
    return std::none_of(colors.begin(), colors.end(),
                        [&](const Color& other) { return similar(c, other, tolerance); });
}

std::vector<Color> ColorTool::uniqueColours(const std::vector<Color>& colors, int maximum,
                                            double tolerance) {
    std::vector<Color> out;
    for (const auto& c : colors) {
        // Colours are compared only with those already kept, so the earlier of two similar ones
        // wins and input order matters. A maximum of zero or less gives an empty list.
        if (static_cast<int>(out.size()) >= maximum)
            break;
        if (different(c, out, tolerance))
            out.push_back(c);
    }
    return out;
}

platform::classic::Canvas& ColorTool::setBMPGrayScale(platform::classic::Canvas& obj) {
    constexpr double r = 0.2225, g = 0.7169, b = 0.0606;
    // Three equal rows give red, green and blue the same weighted sum. The weights add up to 1, so
    // white stays white, and the last row passes alpha through.
    platform::classic::ColorMatrix grey{{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0}};
    obj.applyColorMatrix(obj.rect(), grey);
    return obj;
}

}  // namespace hidden_objects::utils
