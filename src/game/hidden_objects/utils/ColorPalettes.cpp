// The palette toolkit of Color: harmonies on the red-yellow-blue wheel, random ranges of
// moods, blends and hue sweeps. Nothing in the game calls them.
#include <algorithm>
#include <cmath>

#include "game/hidden_objects/utils/Color.h"
#include "game/hidden_objects/utils/ColorTool.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::utils {

namespace {

constexpr double kSampleSize = 15;

/// x + plus when x is less than threshold above min, else x - min.
double wrap(double x, double min, double threshold, double plus) {
    // A value less than threshold above min, or below min, is lifted by plus; the rest drop by
    // min. With wrap(b, 50, 20, 30), 69 gives 99 while 70 gives 20, so near neighbours can land
    // far apart. Nothing is clamped here; the setters clamp the result.
    return x - min < threshold ? x + plus : x - min;
}

// Equal bounds give that number whatever is drawn, as with the {20, 20} brightness of toWeakBlack,
// but a random number is still used up.
double between(double low, double high) {
    return low + platform::runtime::Random::next() * (high - low);
}

// The colour comes in by value, so a palette can pass a temporary or its own copy and the source
// keeps its channels.
Color brightened(Color c, double amount) {
    c.brighten(amount);
    return c;
}

Color withBrightness(Color c, double brightness) {
    c.setBrightness(brightness);
    return c;
}

/// A copy given a brightness and then a saturation.
Color withBrightnessThenSaturation(Color c, double brightness, double saturation) {
    // The order shows on a black colour: at brightness 0 all channels are 0, so a saturation set
    // before the brightness would leave no trace.
    c.setBrightness(brightness);
    c.setSaturation(saturation);
    return c;
}

Color withSaturationThenBrightness(Color c, double saturation, double brightness) {
    c.setSaturation(saturation);
    c.setBrightness(brightness);
    return c;
}

bool holds(const std::vector<Color>& list, const Color& c) {
    for (const auto& item : list)
        if (item.isEqual(c))
            return true;
    return false;
}

/// Appends count colours drawn from the spans, each started by `start`, skipping repeats.
template <typename Start>
std::vector<Color> drawRange(Color::Range saturation, Color::Range brightness, int count,
                             Start start) {
    // A repeat is skipped and not drawn again, so the list may be shorter than count; a count of
    // zero or less gives an empty list. The numbers are drawn in a fixed order, saturation,
    // brightness, then whatever start() draws, and changing it changes the colours a given random
    // sequence yields.
    std::vector<Color> out;
    for (int i = 0; i < count; ++i) {
        const double s = between(saturation[0], saturation[1]);
        const double b = between(brightness[0], brightness[1]);
        Color c = withSaturationThenBrightness(start(), s, b);
        if (!holds(out, c))
            out.push_back(c);
    }
    return out;
}

}  // namespace

std::shared_ptr<platform::classic::ShapeNode> Color::getSample() const {
    auto sample = std::make_shared<platform::classic::ShapeNode>();
    // The packed value is read once, so later edits of this colour do not reach the shape.
    sample->drawing().beginFill(getHex());
    sample->drawing().drawRect(0, 0, kSampleSize, kSampleSize);
    sample->drawing().endFill();
    return sample;
}

std::vector<Color> Color::toComplementList() const {
    return {copy(), rybComplement()};
}

std::vector<Color> Color::toSplitComplementList() const {
    const Color complement = rybComplement();
    // The -30 turn must stay at index 1 and the +30 turn at index 2, because the left and right
    // complementary lists pick them by position.
    return {copy(), brightened(complement.rybRotate(-30), 10),
            brightened(complement.rybRotate(30), 10)};
}

std::vector<Color> Color::toComplementaryList() const {
    const double b = getBrightness(), s = getSaturation();
    const Color c = rybComplement();
    const double bc = c.getBrightness(), sc = c.getSaturation();
    // Items 0-2 come from this colour and 3-5 from its complement, an order complementaryTurnedTo
    // relies on. Brightness jumps to the far side: 80 becomes 10 + 20 = 30, while 40 becomes 100 -
    // 10 = 90. The complement switches at 30 instead of 40. In the softer variants 30 + b may pass
    // 100, where the setter stops it, and a saturation of 50 becomes 25.
    return {copy(),
            withBrightness(copy(), b > 40 ? 10 + b * 0.25 : 100 - b * 0.25),
            withBrightnessThenSaturation(copy(), 30 + b, 10 + s * 0.3),
            c,
            withBrightness(c.copy(), bc > 30 ? 10 + bc * 0.25 : 100 - bc * 0.25),
            withBrightnessThenSaturation(c.copy(), 30 + bc, 10 + sc * 0.3)};
}

namespace {
/// The complementary list with its last three items given the hue of one item of the
/// split complement.
std::vector<Color> complementaryTurnedTo(const Color& source, size_t splitItem) {
    // splitItem must be 1 or 2, since item 0 of the split list is the source itself. Only the hue
    // is replaced, so the three items keep the brightness and saturation steps worked out for the
    // full complement.
    auto list = source.toComplementaryList();
    const double hue = source.toSplitComplementList()[splitItem].getHue();
    for (size_t i = 3; i < 6; ++i)
        list[i].setHue(hue);
    return list;
}
}  // namespace

std::vector<Color> Color::toLeftComplementaryList() const {
    return complementaryTurnedTo(*this, 1);
}

std::vector<Color> Color::toRightComplementaryList() const {
    return complementaryTurnedTo(*this, 2);
}

std::vector<Color> Color::toAnalogous(double angle, double contrast) const {
    contrast = std::clamp(contrast, 0.0, 100.0);
    const double b = getBrightness();
    struct Step {
        double turns, factor;
    };
    std::vector<Color> out{copy()};
    // Each step has its own lower limit, which falls as the factor grows: 22 for 2.2, 34 for 1 and
    // 49 for -0.5. With brightness 80 and contrast 25 the targets are 25, 55, 92.5 and 55, all
    // above their limits; with brightness 50 the first target is -5 and is raised to 22. The
    // negative factor makes its colour brighter than the source.
    for (const Step step : {Step{1, 2.2}, Step{2, 1}, Step{-1, -0.5}, Step{-2, 1}}) {
        Color c = rybRotate(angle * step.turns);
        const double floor = (0.44 - step.factor * 0.1) * 100;
        const double target = b - contrast * step.factor;
        c.setBrightness(target < floor ? floor : target);
        c.deSaturate(5);
        out.push_back(c);
    }
    return out;
}

std::vector<Color> Color::toMonochrome() const {
    const double b = getBrightness(), s = getSaturation();
    // The hue is left alone. For brightness 80 and saturation 50 the four variants get brightness
    // 30, 60, 84 and 30, and the first and third get saturation 20. The third moves a fifth of the
    // way to full brightness, with 20 as its lowest value.
    return {copy(), withBrightnessThenSaturation(copy(), wrap(b, 50, 20, 30), wrap(s, 30, 10, 20)),
            withBrightness(copy(), wrap(b, 20, 20, 60)),
            withBrightnessThenSaturation(copy(), std::max(20.0, b + (100 - b) * 0.2),
                                         wrap(s, 30, 10, 30)),
            withBrightness(copy(), wrap(b, 50, 20, 30))};
}

std::vector<Color> Color::toTriad(double angle) const {
    return {copy(), brightened(rybRotate(angle), 10), brightened(rybRotate(-angle), 10)};
}

std::vector<Color> Color::toTetrad(double angle) const {
    Color first = rybRotate(angle);
    if (_blue < 50)
        first.brighten(20);
    else
        first.darken(20);
    Color second = rybRotate(angle * 2);
    // The test reads this colour's brightness, not that of the turned one, and is strict: exactly
    // 50 darkens.
    if (getBrightness() > 50)
        second.brighten(10);
    else
        second.darken(10);
    return {copy(), first, second, brightened(rybRotate(angle * 3), 10)};
}

std::vector<Color> Color::toCompound(bool flip) const {
    // The sign mirrors the turns to the other side of the wheel and leaves the brightness and
    // saturation steps as they are. For brightness 80 the first variant asks for 105 and is
    // clamped to 100, while the second drops to 40; for saturation 50 that second one rises to 90.
    const double d = flip ? -1 : 1;
    const double b = getBrightness(), s = getSaturation();
    return {
        copy(),
        withBrightness(rybRotate(30 * d), wrap(b, 25, 60, 25)),
        withBrightnessThenSaturation(rybRotate(30 * d), wrap(b, 40, 10, 40), wrap(s, 40, 20, 40)),
        withSaturationThenBrightness(rybRotate(160 * d), wrap(s, 25, 10, 25), std::max(20.0, b)),
        withSaturationThenBrightness(rybRotate(150 * d), wrap(s, 10, 80, 10), wrap(b, 30, 60, 30)),
        withSaturationThenBrightness(rybRotate(150 * d), wrap(s, 10, 80, 10), wrap(b, 40, 20, 40))};
}

std::vector<Color> Color::getRange(Range saturation, Range brightness, int count) const {
    // The captured pointer is used only while drawRange runs, so it cannot outlive this colour.
    return drawRange(saturation, brightness, count, [this] { return copy(); });
}

std::vector<Color> Color::getFullRange(const std::array<std::array<double, 3>, 2>& color,
                                       Range saturation, Range brightness, int count) {
    auto channel = [&](int i) { return std::abs(between(color[0][i], color[1][i])); };
    return drawRange(saturation, brightness, count, [&] {
        // The channels are drawn into named values first because C++ leaves the order of
        // evaluating arguments open; this way red, green and blue take their random numbers in
        // that order.
        const double red = channel(0), green = channel(1), blue = channel(2);
        return Color(red, green, blue);
    });
}

std::vector<Color> Color::gradientTo(const Color& other, int steps) const {
    // Two places are kept for the end colours. With steps 6, n is 4 and the factors are 0, 0.25,
    // 0.5 and 0.75. With steps of 2 or less the loop never runs, so nothing is divided by zero and
    // the list still holds both ends.
    const int n = steps - 2;
    std::vector<Color> out{copy()};
    for (int i = 0; i < n; ++i)
        out.push_back(blend(other, i * (1.0 / n)));
    out.push_back(other);
    return out;
}

std::vector<Color> Color::rotateTo(const Color& other, int steps, bool flip) const {
    const int n = steps - 2;
    const auto from = ColorTool::convertColorRGBToHSV(*this);
    const auto to = ColorTool::convertColorRGBToHSV(other);
    // Hues of two colours that are not black differ by at most 360, so the subtraction matters
    // only when one is black, with hue -1, and the other lies above 359. If either is a grey other
    // than black, dH and the swept hues are not numbers.
    double dH = std::abs(from[0] - to[0]);
    if (dH > 360)
        dH -= 360;
    const double dS = from[1] - to[1], dB = from[2] - to[2];
    const double direction = flip ? 1 : -1;
    std::vector<Color> out{copy()};
    // The sweep starts at i = 0 with this colour's own values and stops one step short of the full
    // difference. With steps 10, n is 8, so saturation going from 80 to 40 takes 80, 75 and so on
    // to 45.
    for (int i = 0; i < n; ++i) {
        Color c;
        c.setHsv(from[0] + direction * (i * (dH / n)), from[1] - (dS / n) * i,
                 from[2] - (dB / n) * i);
        out.push_back(c);
    }
    out.push_back(other.copy());
    return out;
}

}  // namespace hidden_objects::utils
