#pragma once

#include <cstdint>

namespace hidden_objects::utils {

/// A mutable colour held as three real RGB channels (0-255, fractions kept) and edited in
/// HSV terms. HSV is never stored: each edit converts the current channels anew. A pinned
/// copy of the channels can be taken and restored.
class Color {
public:
    Color(double red = 0, double green = 0, double blue = 0);

    /// A colour from a packed value; its pinned value stays black until pin() is called.
    static Color fromHex(uint32_t hex);

    void setValueWithHex(uint32_t hex);
    uint32_t getHex() const;

    double getRed() const { return _red; }
    double getGreen() const { return _green; }
    double getBlue() const { return _blue; }

    double getHue() const;
    double getSaturation() const;
    double getBrightness() const;
    /// Clamp to 0-360 (no wrapping), 0-100 and 0-100, then replace that one HSV component.
    void setHue(double amount);
    void setSaturation(double amount);
    void setBrightness(double amount);
    void darken(double amount);
    void brighten(double amount);
    void saturate(double amount);
    void deSaturate(double amount);

    Color copy() const;
    bool isEqual(const Color& other) const;
    void pin();
    void reset();
    uint32_t getOriginalHex() const;

    /// A new colour with hue - angle and the same saturation and brightness.
    Color rgbRotate(double angle) const;
    Color rgbComplement() const { return rgbRotate(180); }
    /// A new colour turned by angle degrees on the artist's red-yellow-blue wheel.
    Color rybRotate(double angle) const;
    Color rybComplement() const { return rybRotate(180); }
    /// Channel by channel this * (1 - factor) + other * factor, clamped to 0-255.
    Color blend(const Color& other, double factor = 0.5) const;
    /// Half the straight-line distance of the two colours in the HSV cylinder (0 to ~1.118);
    /// not a number for a grey other than black.
    double distance(const Color& c) const;

private:
    void setHsv(double h, double s, double v);

    double _red;
    double _blue;
    double _green;
    double _originalBlue;
    double _originalGreen;
    double _originalRed;
};

}  // namespace hidden_objects::utils
