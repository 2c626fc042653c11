#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/classic/ShapeNode.h"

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
    /// A 15 x 15 square filled with the colour, drawn on the classic display.
    std::shared_ptr<platform::classic::ShapeNode> getSample() const;

    // Palettes: each a new list whose first item is a copy of this colour.
    std::vector<Color> toComplementList() const;
    std::vector<Color> toSplitComplementList() const;
    std::vector<Color> toComplementaryList() const;
    std::vector<Color> toLeftComplementaryList() const;
    std::vector<Color> toRightComplementaryList() const;
    std::vector<Color> toAnalogous(double angle = 10, double contrast = 25) const;
    std::vector<Color> toMonochrome() const;
    std::vector<Color> toTriad(double angle = 120) const;
    std::vector<Color> toTetrad(double angle = 90) const;
    std::vector<Color> toCompound(bool flip = false) const;

    /// A [low, high] span of saturation or brightness.
    using Range = std::array<double, 2>;
    /// Up to count copies of this colour, each given a saturation and then a brightness drawn
    /// at random from the spans; a colour already in the list is not added again.
    std::vector<Color> getRange(Range saturation, Range brightness, int count) const;
    /// The same from random channels: each channel drawn between the two RGB triples.
    static std::vector<Color> getFullRange(const std::array<std::array<double, 3>, 2>& color,
                                           Range saturation, Range brightness, int count = 20);
    std::vector<Color> toLight(int count = 10) const { return getRange({30, 70}, {90, 100}, count); }
    std::vector<Color> toLightBlack(int count = 10) const {
        return getRange({30, 70}, {15, 30}, count);
    }
    std::vector<Color> toDark(int count = 10) const { return getRange({70, 100}, {15, 40}, count); }
    std::vector<Color> toDarkWhite(int count = 10) const {
        return getRange({70, 100}, {50, 75}, count);
    }
    std::vector<Color> toBright(int count = 10) const {
        return getRange({80, 100}, {80, 100}, count);
    }
    std::vector<Color> toWeak(int count = 10) const { return getRange({15, 30}, {70, 100}, count); }
    std::vector<Color> toWeakBlack(int count = 10) const {
        return getRange({15, 30}, {20, 20}, count);
    }
    std::vector<Color> toNeutral(int count = 10) const {
        return getRange({25, 35}, {30, 70}, count);
    }
    std::vector<Color> toNeutralBlack(int count = 10) const {
        return getRange({25, 35}, {15, 15}, count);
    }
    std::vector<Color> toNeutralWhite(int count = 10) const {
        return getRange({25, 35}, {90, 100}, count);
    }
    std::vector<Color> toFresh(int count = 10) const { return getRange({40, 80}, {80, 100}, count); }
    std::vector<Color> toFreshBlack(int count = 10) const {
        return getRange({40, 80}, {5, 30}, count);
    }
    std::vector<Color> toSoft(int count = 10) const { return getRange({20, 30}, {60, 90}, count); }
    std::vector<Color> toSoftBlack(int count = 10) const {
        return getRange({20, 30}, {5, 15}, count);
    }
    std::vector<Color> toHard(int count = 10) const { return getRange({90, 100}, {40, 100}, count); }
    std::vector<Color> toWarm(int count = 10) const { return getRange({60, 90}, {40, 90}, count); }
    std::vector<Color> toWarmWhite(int count = 10) const {
        return getRange({60, 90}, {80, 100}, count);
    }
    std::vector<Color> toWarmBlack(int count = 10) const {
        return getRange({60, 90}, {20, 20}, count);
    }
    std::vector<Color> toCool(int count = 10) const { return getRange({5, 20}, {90, 100}, count); }
    std::vector<Color> toCoolWhite(int count = 10) const {
        return getRange({5, 20}, {95, 100}, count);
    }
    std::vector<Color> toIntense(int count = 10) const {
        return getRange({90, 100}, {80, 100}, count);
    }
    std::vector<Color> toIntenseBlack(int count = 10) const {
        return getRange({90, 100}, {20, 35}, count);
    }

    /// steps colours from a copy of this one to other: blends in even steps (the first equal
    /// to this colour), then other.
    std::vector<Color> gradientTo(const Color& other, int steps = 20) const;
    /// steps colours sweeping hue, saturation and brightness from this colour towards
    /// other's, the hue downward unless flip, then a copy of other.
    std::vector<Color> rotateTo(const Color& other, int steps = 10, bool flip = false) const;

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
