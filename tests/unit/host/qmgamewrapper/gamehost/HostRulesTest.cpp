/*
 * Checks two host rules with tables of inputs and expected answers: reading a splash colour from
 * text, and placing a 1024 x 600 game in a window of another size.
 */
#include "host/qmgamewrapper/gamehost/HostRules.h"

#include <gtest/gtest.h>

namespace qmgamewrapper::gamehost {
namespace {

TEST(HostRulesTest, SplashColourReadsDecimalOrHexAndFallsBackToBlack) {
    // Trailing text after the digits is ignored, so 255px gives 255, and the result keeps its low
    // 24 bits: 0x1FF0000 gives 0xFF0000 and -1 gives 0xFFFFFF.
    const std::pair<std::optional<std::string>, uint32_t> cases[] = {
        {"0xFF0000", 0xFF0000},  {"16711680", 0xFF0000}, {std::nullopt, 0}, {"red", 0}, {"", 0},
        {"0x1FF0000", 0xFF0000}, {"255px", 255},         {"-1", 0xFFFFFF},  {"0x", 0}};
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(HostRules::splashColour(text), colour) << text.value_or("none");
}

TEST(HostRulesTest, TheGameIsCentredInTheDesignWindowsAndStretchedElsewhere) {
    struct Case {
        double w, h;
        std::optional<std::string> stg, aln;
        std::optional<Placement> expected;
    };
    // A centred offset is half the difference: height 590 gives (590 - 600) / 2 = -5 and width 600
    // gives (600 - 1024) / 2 = -212. With top the whole -10 is used. A height of 601 already means
    // an exact fit.
    const Case cases[] = {
        {1024, 590, {}, {}, Placement{false, 0, -5}},
        {1024, 590, {}, "top", Placement{false, 0, -10}},
        {1024, 580, {}, {}, Placement{false, 0, -10}},
        {600, 1004, {}, {}, Placement{false, -212, 202}},
        {1024, 601, {}, {}, Placement{true, 0, 0}},
        {1280, 800, {}, {}, Placement{true, 0, 0}},
        {1280, 800, "noScaleForced", {}, std::nullopt},
        {1024, 590, "noScaleBottomAlign", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = HostRules::place(c.w, c.h, 1024, 600, c.stg, c.aln);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.w << "x" << c.h;
        if (!got)
            continue;
        EXPECT_EQ(got->exactFit, c.expected->exactFit) << c.w << "x" << c.h;
        EXPECT_EQ(got->x, c.expected->x) << c.w << "x" << c.h;
        EXPECT_EQ(got->y, c.expected->y) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace qmgamewrapper::gamehost
