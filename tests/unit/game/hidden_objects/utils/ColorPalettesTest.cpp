// The palette toolkit of Color. The packed values are worked from the documented steps: every
// edit converts to HSV and back, and packing truncates, so a source of (128, 0, 0) has
// brightness 50.196 and saturation 100, and its RYB complement has the hue 138.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "game/hidden_objects/utils/Color.h"
#include "game/hidden_objects/utils/ColorTool.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::utils {
namespace {

std::vector<uint32_t> hexes(const std::vector<Color>& colors) {
    std::vector<uint32_t> out;
    for (const auto& c : colors)
        out.push_back(c.getHex());
    return out;
}

/// Random draws taken from a list in order, the last one repeated once the list is used up.
struct ScriptedRandom {
    explicit ScriptedRandom(std::deque<double> draws) : draws(std::move(draws)) {
        platform::runtime::Random::setSource([this] {
            if (this->draws.size() > 1) {
                double r = this->draws.front();
                this->draws.pop_front();
                return r;
            }
            return this->draws.front();
        });
    }
    ~ScriptedRandom() { platform::runtime::Random::setSource(nullptr); }
    std::deque<double> draws;
};

TEST(ColorPalettes, HarmoniesOfRedAndDarkRed) {
    const Color red = Color::fromHex(0xFF0000);
    const Color dark = Color::fromHex(0x800000);
    struct Case {
        const char* name;
        std::function<std::vector<Color>()> make;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        // The complement's RYB angle 180 turned by -30 and +30: hues 103 and 171.
        {"split complement of red", [&] { return red.toSplitComplementList(); },
         {0xFF0000, 0x48FF00, 0x00FFD8}},
        {"complement of red", [&] { return red.toComplementList(); }, {0xFF0000, 0x00FF4C}},
        // RYB 120 is the hue 60, RYB 240 the hue 204; red is already at full brightness.
        {"triad of red", [&] { return red.toTriad(); }, {0xFF0000, 0xFFFF00, 0x0099FF}},
        {"tetrad of red", [&] { return red.toTetrad(); },
         {0xFF0000, 0xFFCC00, 0x00FF4C, 0x0019FF}},
        // 10 + 50.196 x 0.25 = 22.55 (57); 80.196 then saturation 40 (204, 122, 122).
        {"complementary of dark red", [&] { return dark.toComplementaryList(); },
         {0x800000, 0x390000, 0xCC7A7A, 0x008026, 0x003911, 0x7ACC93}},
        {"left complementary", [&] { return dark.toLeftComplementaryList(); },
         {0x800000, 0x390000, 0xCC7A7A, 0x248000, 0x103900, 0x91CC7A}},
        {"right complementary", [&] { return dark.toRightComplementaryList(); },
         {0x800000, 0x390000, 0xCC7A7A, 0x00806C, 0x003930, 0x7ACCC0}},
        {"analogous", [&] { return dark.toAnalogous(); },
         {0x800000, 0x380702, 0x561304, 0x9F073C, 0x56043D}},
        // wrap(50.196, 50, 20, 30) = 80.196 and wrap(100, 30, 10, 20) = 70: (204, 61, 61).
        {"monochrome", [&] { return dark.toMonochrome(); },
         {0x800000, 0xCC3D3D, 0x4D0000, 0x992E2E, 0xCC0000}},
        // Blue 0 is below 50, so the first turn is brightened; 50.196 > 50 brightens the second.
        {"tetrad of dark red", [&] { return dark.toTetrad(); },
         {0x800000, 0xB38F00, 0x00992E, 0x000F99}},
        {"triad of dark red", [&] { return dark.toTriad(); }, {0x800000, 0x999900, 0x005C99}},
        {"compound", [&] { return dark.toCompound(); },
         {0x800000, 0xBF3600, 0x1A0E0A, 0x258020, 0x48CC14, 0x51E516}},
        {"compound flipped", [&] { return dark.toCompound(true); },
         {0x800000, 0xB900BF, 0x190A1A, 0x208060, 0x14CCB0, 0x16E5C6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexes(c.make()), c.expected) << c.name;
}

TEST(ColorPalettes, GradientsBlendInEvenStepsAndEndOnTheTarget) {
    const Color black, white = Color::fromHex(0xFFFFFF);
    EXPECT_EQ(hexes(black.gradientTo(white, 4)),
              (std::vector<uint32_t>{0x000000, 0x000000, 0x7F7F7F, 0xFFFFFF}));
    auto twenty = black.gradientTo(white);
    ASSERT_EQ(twenty.size(), 20u);
    EXPECT_TRUE(twenty[0].isEqual(black) && twenty[1].isEqual(black)) << "the source twice";
    EXPECT_EQ(twenty[19].getHex(), 0xFFFFFFu);
    EXPECT_EQ(hexes(black.gradientTo(white, 2)), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
    EXPECT_EQ(hexes(black.gradientTo(white, 0)), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
}

TEST(ColorPalettes, HueSweepsGoDownUnlessFlipped) {
    const Color red = Color::fromHex(0xFF0000), blue = Color::fromHex(0x0000FF);
    // Hue 0 to 240 in two steps of 120: downward -120 is blue, upward +120 is green.
    EXPECT_EQ(hexes(red.rotateTo(blue, 4)),
              (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}));
    EXPECT_EQ(hexes(red.rotateTo(blue, 4, true)),
              (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0x00FF00, 0x0000FF}));
    // Brightness 100 to 50 (dark red's): halfway is 75.
    EXPECT_EQ(hexes(red.rotateTo(Color::fromHex(0x800000), 4)),
              (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0xBF0000, 0x800000}));
    EXPECT_EQ(red.rotateTo(blue).size(), 10u);
}

TEST(ColorPalettes, RangesDrawSaturationThenBrightnessAndSkipRepeats) {
    const Color red = Color::fromHex(0xFF0000);
    {
        // Saturation 0 then brightness 100 is white; saturation 50 is (255, 127.5, 127.5);
        // the third draw is white again and is left out.
        ScriptedRandom random({0, 0, 0.5, 0, 0, 0});
        EXPECT_EQ(hexes(red.getRange({0, 100}, {100, 100}, 3)),
                  (std::vector<uint32_t>{0xFFFFFF, 0xFF7F7F}));
    }
    {
        // Halfway on both: saturation 50, brightness 50 is (127.5, 63.75, 63.75).
        ScriptedRandom random({0.5});
        EXPECT_EQ(hexes(red.getRange({0, 100}, {0, 100}, 10)), (std::vector<uint32_t>{0x7F3F3F}));
    }
    {
        // A single brightness: 20 % of 255 is 51; saturation 22.5 leaves 39.5 in the others.
        ScriptedRandom random({0.5});
        EXPECT_EQ(hexes(red.toWeakBlack(1)), (std::vector<uint32_t>{0x332727}));
        EXPECT_EQ(red.toLight().size(), 1u) << "ten equal draws leave one colour";
    }
    {
        // Equal triples fix the channels; negative ones count by their size.
        ScriptedRandom random({0.5});
        auto full = Color::getFullRange({{{-10, -20, -30}, {-10, -20, -30}}}, {0, 0}, {40, 40}, 5);
        EXPECT_EQ(hexes(full), (std::vector<uint32_t>{0x666666}));
    }
}

TEST(ColorPalettes, SampleSquareAndGreyscaleBitmap) {
    auto sample = Color::fromHex(0x336699).getSample();
    EXPECT_DOUBLE_EQ(sample->width(), 15);
    EXPECT_DOUBLE_EQ(sample->height(), 15);
    platform::classic::Canvas drawn(15, 15, true, 0);
    drawn.draw(*sample);
    EXPECT_EQ(drawn.getPixel32(7, 7), 0xFF336699u);

    // 0.2225 x 200 + 0.7169 x 100 + 0.0606 x 50 = 119.22.
    platform::classic::Canvas picture(2, 1, true, 0xFFC86432);
    picture.fillRect({1, 0, 1, 1}, 0x00000000);
    auto& grey = ColorTool::setBMPGrayScale(picture);
    EXPECT_EQ(&grey, &picture) << "turned grey in place";
    EXPECT_EQ(picture.getPixel32(0, 0), 0xFF777777u);
    EXPECT_EQ(picture.getPixel32(1, 0) >> 24, 0u) << "alpha is kept";
}

}  // namespace
}  // namespace hidden_objects::utils
