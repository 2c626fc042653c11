/*
 * Exercises a list of shared colours with a cursor, and the named colours that can fill such a
 * list. getColor answers the colour under the cursor and then moves it as the rotation mode says,
 * so the order of calls matters in the cursor tests. Because the wheel holds shared pointers, an
 * edit through one wheel can show in another, and several tests settle which operations share
 * colours and which copy them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/hidden_objects/utils/BasicColors.h"
#include "game/hidden_objects/utils/ColorWheel.h"

namespace hidden_objects::utils {
namespace {

std::shared_ptr<Color> rgb(double r, double g, double b) {
    return std::make_shared<Color>(r, g, b);
}

/// The positions the wheel hands out next, by the red channel of its colours 0, 1, 2, ...
std::vector<int> order(ColorWheel& wheel, int count) {
    // Each getColor call moves the cursor, so a second call to this helper carries on where the
    // first stopped.
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(int(wheel.getColor()->getRed()));
    return out;
}

// Each colour's red channel equals its position, which is what lets order() report positions.
ColorWheel threeColours() {
    ColorWheel wheel(rgb(0, 0, 0));
    wheel.addColor(rgb(1, 0, 0));
    wheel.addColor(rgb(2, 0, 0));
    return wheel;
}

TEST(ColorWheel, TheCursorFollowsTheRotationMode) {
    struct Case {
        const char* mode;
        std::vector<int> three;
    };
    // Ping-pong does not repeat the end positions, and an unknown mode leaves the cursor where it
    // is.
    const Case cases[] = {
        {ColorWheel::CLOCKWISE, {0, 1, 2, 0, 1}},
        {ColorWheel::COUNTER_CLOCKWISE, {0, 2, 1, 0, 2}},
        {ColorWheel::PINGPONG, {0, 1, 2, 1, 0, 1, 2}},
        {"anything else", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto wheel = threeColours();
        wheel.setRotationMode(c.mode);
        EXPECT_EQ(order(wheel, int(c.three.size())), c.three) << c.mode;
        // With one colour there is no neighbour to move to, so the cursor must stay at 0 in every
        // mode, including the one that turns back at the ends.
        ColorWheel one(rgb(7, 0, 0));
        one.setRotationMode(c.mode);
        EXPECT_EQ(order(one, 3), (std::vector<int>{7, 7, 7})) << c.mode;
        EXPECT_EQ(one.cursor(), 0u);
    }
}

TEST(ColorWheel, TheCursorStaysInsideTheListWhenTheModeChangesPartWay) {
    auto wheel = threeColours();
    // After 0 and 1 the cursor rests on 2, and changing the mode does not rewind it. Ping-pong
    // therefore starts at 2, gives 2, 1, 0, 1 and rests on 2 again, where the counter-clockwise
    // run begins.
    EXPECT_EQ(order(wheel, 2), (std::vector<int>{0, 1}));
    wheel.setRotationMode(ColorWheel::PINGPONG);
    EXPECT_EQ(order(wheel, 4), (std::vector<int>{2, 1, 0, 1}))
        << "from the last position back and forth turns back";
    wheel.setRotationMode(ColorWheel::COUNTER_CLOCKWISE);
    EXPECT_EQ(order(wheel, 3), (std::vector<int>{2, 1, 0}));
}

TEST(ColorWheel, AnEmptyWheelAnswersBlackAndDrawsItsSamples) {
    ColorWheel wheel;
    // The answer is a real black colour, not null, so callers can use it without a check.
    auto color = wheel.getColor();
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->getHex(), 0u);
    EXPECT_EQ(wheel.cursor(), 0u);
    EXPECT_EQ(wheel.getColorWheelSample("empty")->canvas()->width(), 150);
    EXPECT_EQ(wheel.getColorSample()->canvas()->height(), 150);
}

TEST(ColorWheel, PackedValuesAndExactChannelsAreDifferentQuestions) {
    // hasColor compares packed values, where 10.4 truncates to 10; contains compares the unrounded
    // channels.
    ColorWheel wheel(rgb(10.4, 0, 0));
    EXPECT_TRUE(wheel.hasColor(Color(10, 0, 0)));
    EXPECT_FALSE(wheel.contains(Color(10, 0, 0)));
    EXPECT_TRUE(wheel.contains(Color(10.4, 0, 0)));
}

TEST(ColorWheel, MixAndTheListShareColoursWhileCopyDoesNot) {
    auto first = threeColours();
    ColorWheel second;
    second.mix(first);
    auto copied = first.copy();
    second.brighten(50);
    // Compares pointers: both wheels hold the same object, so brightening the second also changed
    // the first.
    EXPECT_EQ(first.getAsList()[1], second.getAsList()[1]);
    EXPECT_GT(first.getAsList()[1]->getBrightness(), 40);
    EXPECT_EQ(copied.getAsList()[1]->getHex(), 0x010000u);
    // Source and target are one list here, so appending while reading up to a moving end would not
    // stop at 6.
    second.mix(second);
    EXPECT_EQ(second.length(), 6u) << "a wheel mixed with itself doubles once";
}

TEST(ColorWheel, SortsPutTheGreatestFirstAndGreysByHueFirst) {
    ColorWheel wheel(rgb(10, 10, 10));
    wheel.addColor(rgb(200, 0, 0));
    wheel.addColor(rgb(0, 0, 250));
    wheel.addColor(rgb(0, 120, 0));
    wheel.sortByBrightness();
    EXPECT_EQ(wheel.getAsList()[0]->getHex(), 0x0000FAu);
    EXPECT_EQ(wheel.getAsList()[3]->getHex(), 0x0A0A0Au);
    // The other hues are 240, 120 and 0, so blue comes first after the grey and red comes last.
    wheel.sortByHue();
    EXPECT_EQ(wheel.getAsList()[0]->getHex(), 0x0A0A0Au) << "a grey has no hue";
    EXPECT_EQ(wheel.getAsList()[1]->getHex(), 0x0000FAu);
    EXPECT_EQ(wheel.getAsList()[3]->getHex(), 0xC80000u);
    // The order is random, so only the length can be checked.
    wheel.shuffle();
    EXPECT_EQ(wheel.length(), 4u);
}

TEST(ColorWheel, APicturesDistinctColoursMakeAWheel) {
    platform::media::PixelBuffer picture(4, 1);
    // Two red pixels, then two half-transparent blue ones. Repeats collapse into one colour, and
    // alpha does not count: the blue is found as a full (0, 0, 255).
    for (int x = 0; x < 4; ++x)
        picture.setPixel32(x, 0, x < 2 ? 0xFFFF0000 : 0x800000FF);
    auto wheel = ColorWheel::fromImage(picture);
    EXPECT_EQ(wheel.length(), 2u);
    EXPECT_TRUE(wheel.hasColor(Color(255, 0, 0)));
    EXPECT_TRUE(wheel.hasColor(Color(0, 0, 255)));
}

TEST(BasicColors, TheNamedColoursComeAsCopiesInDeclarationOrder) {
    auto wheel = BasicColors::getBasicHtmlColors();
    ASSERT_EQ(wheel.length(), 143u);
    EXPECT_EQ(wheel.getAsList().front()->getHex(), BasicColors::LIGHTPINK.getHex());
    EXPECT_EQ(wheel.getAsList().back()->getHex(), 0u);
    EXPECT_EQ(BasicColors::WHEAT.getHex(), 0xF5DE12u);
    EXPECT_EQ(BasicColors::CRIMSON.getHex(), 0xDB143Du) << "(219, 20, 61)";
    EXPECT_EQ(BasicColors::GRAY.getHex(), 0x808080u);
    EXPECT_EQ(BasicColors::GREY.getHex(), BasicColors::GRAY.getHex());
    EXPECT_EQ(BasicColors::CYAN.getHex(), 0x00ADF0u);
    // Darkens the wheel's own copies. A wheel built afterwards must still start with the unchanged
    // constant.
    wheel.darken(50);
    EXPECT_EQ(BasicColors::LIGHTPINK.getHex(),
              BasicColors::getBasicHtmlColors().getColor()->getHex())
        << "editing a wheel leaves the constants as they are";
}

}  // namespace
}  // namespace hidden_objects::utils
