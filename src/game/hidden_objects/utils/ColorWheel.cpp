/*
 * Keeps colours in an ordered list read through a moving cursor, and beside it a map from packed
 * value to the first object added with that value. addColor fills both, whether a colour comes
 * from the constructor, a picture, a copy or another wheel. getColor hands out the object at the
 * cursor, then advance picks the next position by the rotation mode. Edits act on the shared
 * objects, so other holders see them. Both sample drawings take their colours through getColor and
 * so move the cursor, while the bar beside them is drawn straight from the list.
 */
#include "game/hidden_objects/utils/ColorWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "game/hidden_objects/utils/ColorTool.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::utils {

using platform::classic::Canvas;
using platform::classic::ShapeNode;

namespace {

constexpr double kSize = ColorWheel::SAMPLE_SQUARE_SIZE;
// With an outer radius of 60 the ring spans 20 to 140 both ways, which keeps it clear of the
// colour bar on the left and the title at the top.
constexpr double kRingCentre = 80;
constexpr double kInnerRadius = 30;
constexpr double kOuterRadius = 60;
constexpr double kBarSquare = 20;
constexpr double kTitleHeight = 15;
constexpr int kSampleRings = 100;
constexpr double kSampleMax = 30;

/// The square every sample is drawn in: black at 0.3, clipped to its side.
Canvas sampleCanvas() {
    Canvas canvas{int(kSize), int(kSize), true, 0};
    ShapeNode back;
    back.drawing().beginFill(0x000000, 0.3);
    back.drawing().drawRect(0, 0, kSize, kSize);
    back.drawing().endFill();
    canvas.draw(back);
    return canvas;
}

void drawBarAndTitle(Canvas& canvas, const std::vector<std::shared_ptr<Color>>& colors,
                     const std::optional<std::string>& title) {
    // The squares shrink so that the whole bar fits the height: 7 colours keep side 20, 10 colours
    // get 15. An empty list would divide by zero, and side is still needed to place the title.
    const double side = colors.empty() ? kBarSquare : std::min(kBarSquare, kSize / colors.size());
    ShapeNode bar;
    for (size_t i = 0; i < colors.size(); ++i) {
        bar.drawing().lineStyle(0, 0x000000);
        bar.drawing().beginFill(colors[i]->getHex());
        bar.drawing().drawRect(0, i * side, side, side);
        bar.drawing().endFill();
    }
    canvas.draw(bar);
    if (!title)
        return;
    ShapeNode titleBar;
    titleBar.drawing().beginFill(0x000000);
    titleBar.drawing().drawRect(side, 0, kSize, kTitleHeight);
    titleBar.drawing().endFill();
    canvas.draw(titleBar);
    platform::classic::TextBox text;
    platform::classic::text::TextStyle style;
    style.font = "Verdana";
    style.size = 10;
    style.bold = true;
    style.color = 0xFFFFFF;
    text.setDefaultStyle(style);
    text.setSize(kSize - side, kTitleHeight);
    text.setText(*title);
    canvas.draw(text, platform::classic::Matrix::translation(side + 3, 1), true);
}

// The canvas is taken by value and moved into shared storage; callers move theirs in to spare a
// copy of the pixels.
std::shared_ptr<platform::classic::ImageNode> picture(Canvas canvas) {
    return std::make_shared<platform::classic::ImageNode>(
        std::make_shared<const Canvas>(std::move(canvas)));
}

}  // namespace

ColorWheel::ColorWheel(std::shared_ptr<Color> firstColor) {
    if (firstColor)
        addColor(std::move(firstColor));
}

ColorWheel ColorWheel::fromImage(const platform::media::PixelBuffer& bitmap, int max,
                                 double tolerance) {
    // The set drops repeated values and sorts the rest, so uniqueColours sees them from the lowest
    // packed value up, wherever they lie in the picture. When max cuts the list short, the lower
    // values are the ones kept.
    std::set<uint32_t> values;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            values.insert(bitmap.getPixel32(x, y) & 0xFFFFFF);
    std::vector<Color> distinct;
    distinct.reserve(values.size());
    for (uint32_t value : values)
        distinct.push_back(Color::fromHex(value));
    ColorWheel wheel;
    for (const auto& color : ColorTool::uniqueColours(distinct, max, tolerance))
        wheel.addColor(std::make_shared<Color>(color));
    return wheel;
}

void ColorWheel::addColor(std::shared_ptr<Color> color) {
    if (!color)
        return;
    // try_emplace keeps the first object for a value, while the list takes repeats too. The key is
    // the value at the time of adding and does not follow later edits. The map must get its copy
    // of the pointer before the list takes it by move.
    _hash.try_emplace(color->getHex(), color);
    _list.push_back(std::move(color));
}

bool ColorWheel::hasColor(const Color& color) const {
    return _hash.contains(color.getHex());
}

bool ColorWheel::contains(const Color& newColor) const {
    // Reads the channels as they are now, unlike hasColor, which looks up the values recorded on
    // adding.
    return std::any_of(_list.begin(), _list.end(),
                       [&](const auto& c) { return c->isEqual(newColor); });
}

std::shared_ptr<Color> ColorWheel::getColor() {
    if (_list.empty())
        return std::make_shared<Color>();
    // The cursor is in range here: the list only grows, sorting and shuffling keep its length, and
    // advance leaves a valid index.
    auto color = _list[_index];
    advance();
    return color;
}

// Needs a list that is not empty, since n - 1 would wrap around on an unsigned zero. A mode equal
// to none of the three leaves the cursor where it is, so getColor repeats the same colour.
void ColorWheel::advance() {
    const size_t n = _list.size();
    if (_rotationMode == CLOCKWISE) {
        _index = _index + 1 >= n ? 0 : _index + 1;
    } else if (_rotationMode == COUNTER_CLOCKWISE) {
        _index = _index == 0 ? n - 1 : _index - 1;
    } else if (_rotationMode == PINGPONG) {
        // A single colour has no neighbour: turning round at index 0 would step below zero.
        if (n == 1) {
            _index = 0;
            return;
        }
        // A mode changed part-way may leave the direction pointing out of the list.
        if ((_pingPongValue > 0 && _index + 1 >= n) || (_pingPongValue < 0 && _index == 0))
            _pingPongValue = -_pingPongValue;
        // With three colours the cursor runs 0, 1, 2, 1, 0, 1, so an end is not given twice in a
        // row. The direction is turned on reaching an end, ready for the next call.
        _index = _pingPongValue > 0 ? _index + 1 : _index - 1;
        if (_index == 0)
            _pingPongValue = 1;
        else if (_index == n - 1)
            _pingPongValue = -1;
    }
}

void ColorWheel::brighten(double amount) {
    // An object that stands in the list twice is brightened twice. The same holds for the three
    // edits below.
    for (auto& c : _list)
        c->brighten(amount);
}

void ColorWheel::darken(double amount) {
    for (auto& c : _list)
        c->darken(amount);
}

void ColorWheel::saturate(double amount) {
    for (auto& c : _list)
        c->saturate(amount);
}

void ColorWheel::deSaturate(double amount) {
    for (auto& c : _list)
        c->deSaturate(amount);
}

ColorWheel ColorWheel::copy() const {
    ColorWheel wheel;
    // Each place gets its own copy, so an object listed twice becomes two separate colours, and
    // the new map is keyed by the current values.
    for (const auto& c : _list)
        wheel.addColor(std::make_shared<Color>(c->copy()));
    return wheel;
}

void ColorWheel::mix(const ColorWheel& secondWheel) {
    // The list is copied first because a wheel may be mixed with itself, and appending while
    // looping over the same vector would invalidate the loop.
    const auto others = secondWheel._list;
    for (const auto& c : others)
        addColor(c);
}

void ColorWheel::shuffle() {
    // The cursor keeps its position, not its colour, so the next getColor may give a different
    // one. Sorting does the same.
    platform::runtime::Random::shuffle(_list);
}

void ColorWheel::sortBy(double (Color::*component)() const) {
    // Not-a-number values (the hue of a grey) come first, as the greatest.
    std::stable_sort(_list.begin(), _list.end(), [component](const auto& a, const auto& b) {
        // A plain > would treat not-a-number as equal to both 30 and 200, which is no valid
        // ordering for the sort. Here two such values tie, and ties keep their earlier order.
        const double va = ((*a).*component)();
        const double vb = ((*b).*component)();
        if (std::isnan(va) || std::isnan(vb))
            return std::isnan(va) && !std::isnan(vb);
        return va > vb;
    });
}

void ColorWheel::sortByBrightness() {
    sortBy(&Color::getBrightness);
}

void ColorWheel::sortBySaturation() {
    sortBy(&Color::getSaturation);
}

void ColorWheel::sortByHue() {
    sortBy(&Color::getHue);
}

std::shared_ptr<platform::classic::ImageNode> ColorWheel::getColorWheelSample(
    const std::optional<std::string>& title, int rotations) {
    Canvas canvas = sampleCanvas();
    // Three colours with two rotations give six segments of 60 degrees. Zero or negative rotations
    // give none, which leaves the backdrop, bar and title and avoids dividing by zero below.
    const size_t segments = _list.size() * std::max(rotations, 0);
    if (segments > 0) {
        const double step = 2 * std::numbers::pi / segments;
        auto at = [](double a, double r) {
            return std::pair{kRingCentre + std::cos(a) * r, kRingCentre + std::sin(a) * r};
        };
        for (int pass = 0; pass < rotations; ++pass) {
            ShapeNode ring;
            for (size_t i = 0; i < segments; ++i) {
                const double a0 = i * step;
                const double a1 = (i + 1) * step;
                auto& d = ring.drawing();
                d.lineStyle(1, 0xFFFFFF);
                // Each segment takes one colour from the cursor. In the clockwise and
                // counter-clockwise modes a pass takes a whole multiple of the list length, so the
                // cursor ends where it began.
                d.beginFill(getColor()->getHex());
                const auto p0 = at(a0, kInnerRadius), p1 = at(a0, kOuterRadius);
                const auto p2 = at(a1, kOuterRadius), p3 = at(a1, kInnerRadius);
                d.moveTo(p0.first, p0.second);
                d.lineTo(p1.first, p1.second);
                d.lineTo(p2.first, p2.second);
                d.lineTo(p3.first, p3.second);
                d.lineTo(p0.first, p0.second);
                d.endFill();
            }
            canvas.draw(ring, {}, true);
        }
    }
    drawBarAndTitle(canvas, _list, title);
    return picture(std::move(canvas));
}

std::shared_ptr<platform::classic::ImageNode> ColorWheel::getColorSample(
    const std::optional<std::string>& title) {
    Canvas canvas = sampleCanvas();
    // An empty wheel would hand out new black colours, so the rings are left out.
    if (!_list.empty()) {
        using platform::runtime::Random;
        ShapeNode rings;
        for (int i = 0; i < kSampleRings; ++i) {
            auto& d = rings.drawing();
            d.lineStyle(Random::next() * kSampleMax, getColor()->getHex());
            // The fill is fully transparent, so only the outlines show and earlier rings stay
            // visible inside later ones.
            d.beginFill(0x000000, 0);
            d.drawCircle(Random::next() * kSize, Random::next() * kSize,
                         Random::next() * kSampleMax);
            d.endFill();
        }
        canvas.draw(rings, {}, true);
    }
    drawBarAndTitle(canvas, _list, title);
    return picture(std::move(canvas));
}

}  // namespace hidden_objects::utils
