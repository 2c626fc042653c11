/*
 * Holds a colour as red, green and blue channels and changes it through hue, saturation and
 * brightness. Only RGB is stored: the HSV getters and setters convert through ColorTool on each
 * call. A second set of channels keeps an original, which pin() overwrites with the current colour
 * and reset() restores. The rotations, blend and copy return new colours and leave this one
 * unchanged.
 */
#include "game/hidden_objects/utils/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "game/hidden_objects/utils/ColorTool.h"

namespace hidden_objects::utils {

namespace {
// The red-yellow-blue wheel: (RYB angle, RGB hue) pairs.
constexpr std::array<std::array<double, 2>, 25> kRybWheel{{
    {0, 0},     {15, 8},    {30, 17},   {45, 26},   {60, 34},   {75, 41},   {90, 48},
    {105, 54},  {120, 60},  {135, 81},  {150, 103}, {165, 123}, {180, 138}, {195, 155},
    {210, 171}, {225, 187}, {240, 204}, {255, 219}, {270, 234}, {285, 251}, {300, 267},
    {315, 282}, {330, 298}, {345, 329}, {360, 0},
}};

// The last step of the wheel runs from 329 back to 0, read as 329 to 360.
double stepEnd(size_t i) {
    double y0 = kRybWheel[i][1], y1 = kRybWheel[i + 1][1];
    return y1 < y0 ? y1 + 360 : y1;
}
}  // namespace

Color::Color(double red, double green, double blue)
    : _red(red),
      _blue(blue),
      _green(green),
      _originalBlue(blue),
      _originalGreen(green),
      _originalRed(red) {}

Color Color::fromHex(uint32_t hex) {
    // Only the current channels take the hex value; the original stays that of the default colour
    // until pin() is called.
    Color c;
    c.setValueWithHex(hex);
    return c;
}

void Color::setValueWithHex(uint32_t hex) {
    auto rgb = ColorTool::convertToRGBfromHex(hex);
    _red = rgb[0];
    _green = rgb[1];
    _blue = rgb[2];
}

uint32_t Color::getHex() const {
    return ColorTool::convertToHexFromRGB(_red, _green, _blue);
}

double Color::getHue() const {
    return ColorTool::convertColorRGBToHSV(*this)[0];
}

double Color::getSaturation() const {
    return ColorTool::convertColorRGBToHSV(*this)[1];
}

double Color::getBrightness() const {
    return ColorTool::convertColorRGBToHSV(*this)[2];
}

void Color::setHsv(double h, double s, double v) {
    auto rgb = ColorTool::convertHSVToRGB(h, s, v);
    _red = rgb[0];
    _green = rgb[1];
    _blue = rgb[2];
}

// Out-of-range hues are clamped, not wrapped: 370 becomes 360, not 10. The other two components
// are read back from RGB, so a hue does not survive a trip through zero saturation or brightness.
void Color::setHue(double amount) {
    auto hsv = ColorTool::convertColorRGBToHSV(*this);
    setHsv(std::clamp(amount, 0.0, 360.0), hsv[1], hsv[2]);
}

void Color::setSaturation(double amount) {
    auto hsv = ColorTool::convertColorRGBToHSV(*this);
    setHsv(hsv[0], std::clamp(amount, 0.0, 100.0), hsv[2]);
}

void Color::setBrightness(double amount) {
    auto hsv = ColorTool::convertColorRGBToHSV(*this);
    setHsv(hsv[0], hsv[1], std::clamp(amount, 0.0, 100.0));
}

void Color::darken(double amount) {
    setBrightness(std::max(0.0, getBrightness() - amount));
}

void Color::brighten(double amount) {
    setBrightness(std::min(100.0, getBrightness() + amount));
}

// The sum may leave 0-100; setSaturation clamps it.
void Color::saturate(double amount) {
    setSaturation(getSaturation() + amount);
}

void Color::deSaturate(double amount) {
    setSaturation(getSaturation() - amount);
}

// The copy's original is this colour's current value, not this colour's own original.
Color Color::copy() const {
    return Color(_red, _green, _blue);
}

// Compares the doubles exactly and ignores the originals.
bool Color::isEqual(const Color& other) const {
    return _red == other._red && _green == other._green && _blue == other._blue;
}

void Color::pin() {
    _originalRed = _red;
    _originalGreen = _green;
    _originalBlue = _blue;
}

void Color::reset() {
    _red = _originalRed;
    _green = _originalGreen;
    _blue = _originalBlue;
}

uint32_t Color::getOriginalHex() const {
    return ColorTool::convertToHexFromRGB(_originalRed, _originalGreen, _originalBlue);
}

// Subtracts the angle, whereas rybRotate adds it, so equal angles turn in opposite directions.
Color Color::rgbRotate(double angle) const {
    auto hsv = ColorTool::convertColorRGBToHSV(*this);
    Color c;
    c.setHsv(hsv[0] - angle, hsv[1], hsv[2]);
    return c;
}

// Maps the hue to an angle on the painter's wheel, turns it there and maps it back. Red turned by
// 180 lands on hue 138, a green, where the RGB wheel would give 180, cyan.
Color Color::rybRotate(double angle) const {
    auto hsv = ColorTool::convertColorRGBToHSV(*this);
    Color out;
    // A grey has no usable hue, so only its brightness is carried over.
    if (hsv[1] == 0 || !std::isfinite(hsv[0])) {
        out.setHsv(0, 0, hsv[2]);
        return out;
    }
    double h = hsv[0];
    double a = 0;
    for (size_t i = 0; i + 1 < kRybWheel.size(); ++i) {
        double x0 = kRybWheel[i][0], x1 = kRybWheel[i + 1][0];
        double y0 = kRybWheel[i][1], y1 = stepEnd(i);
        if (y0 <= h && h <= y1) {
            // Linear interpolation within the step: hue 57 lies halfway from 54 to 60, giving
            // angle 112.5.
            a = x0 + (x1 - x0) * (h - y0) / (y1 - y0);
            break;
        }
    }
    // fmod keeps the sign, so the sum stays between -360 and 720 and one correction either way is
    // enough.
    a += std::fmod(angle, 360);
    if (a < 0)
        a += 360;
    if (a > 360)
        a -= 360;
    a = std::fmod(a, 360);

    double newHue = 0;
    for (size_t i = 0; i + 1 < kRybWheel.size(); ++i) {
        double x0 = kRybWheel[i][0], x1 = kRybWheel[i + 1][0];
        double y0 = kRybWheel[i][1], y1 = stepEnd(i);
        if (x0 <= a && a <= x1) {
            // The last step runs up to 360, which fmod turns back into hue 0.
            newHue = std::fmod(y0 + (y1 - y0) * (a - x0) / (x1 - x0), 360);
            break;
        }
    }
    out.setHsv(newHue, hsv[1], hsv[2]);
    return out;
}

// Factor 0 gives this colour and 1 the other; 0 and 200 at 0.25 mix to 50. Factors outside 0-1
// extrapolate until the clamp stops them.
Color Color::blend(const Color& other, double factor) const {
    auto mix = [factor](double a, double b) {
        return std::clamp(a * (1 - factor) + b * factor, 0.0, 255.0);
    };
    return Color(mix(_red, other._red), mix(_green, other._green), mix(_blue, other._blue));
}

// Places both colours in a cylinder, with hue as angle, saturation as radius and brightness as
// height, so hues 359 and 1 are close. Opposite, fully saturated hues of equal brightness are 1
// apart; brightness 0 against 100 alone gives 0.5.
double Color::distance(const Color& c) const {
    auto point = [](const std::array<double, 3>& hsv) {
        double rad = hsv[0] * std::numbers::pi / 180;
        return std::array<double, 3>{std::cos(rad) * (hsv[1] / 100), std::sin(rad) * (hsv[1] / 100),
                                     hsv[2] / 100};
    };
    auto p = point(ColorTool::convertColorRGBToHSV(*this));
    auto q = point(ColorTool::convertColorRGBToHSV(c));
    double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
}

}  // namespace hidden_objects::utils
