/*
 * Pins the arithmetic of single colours: conversion between RGB and HSV, rotation on the RYB
 * wheel, blending, and packing into a hex value. Channels are held as doubles and lose their
 * fraction only when packed, so some tests compare exact channels and others the packed result.
 * Edits such as darken change the object itself, while blend and the RYB calls return a new
 * colour.
 */
#include "game/hidden_objects/utils/Color.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/hidden_objects/utils/ColorTool.h"

using hidden_objects::utils::Color;
using hidden_objects::utils::ColorTool;

namespace {
// Splits a packed value so that a failure prints three channels.
std::array<int32_t, 3> rgb(uint32_t hex) {
    return ColorTool::convertToRGBfromHex(hex);
}
}  // namespace

TEST(Color, DarkenGoesThroughHsvAndTruncatingPacking) {
    struct Case {
        uint32_t in;
        double amount;
        std::array<int32_t, 3> out;
    };
    // An amount of 0 still costs a step: 21 comes back from HSV just below 21 and packs to 20.
    // White darkened by 21 has brightness 79, and 0.79 x 255 = 201.45 gives 201. Taking 85 from a
    // brightness of about 81.6 stops at black.
    for (auto c : {Case{0x158390, 0, {20, 130, 144}}, Case{0x007ceb, 0, {0, 123, 235}},
                   Case{0xffffff, 0, {255, 255, 255}}, Case{0xffffff, 21, {201, 201, 201}},
                   Case{0x0026b3, 10, {0, 32, 153}}, Case{0x158390, 21, {13, 82, 90}},
                   Case{0xaad0d0, 85, {0, 0, 0}}}) {
        Color color = Color::fromHex(c.in);
        color.darken(c.amount);
        EXPECT_EQ(rgb(color.getHex()), c.out) << std::hex << c.in << " by " << c.amount;
    }
}

TEST(Color, HsvOfBlackGreyAndFullTurn) {
    auto black = ColorTool::convertRGBToHSV(0, 0, 0);
    EXPECT_EQ(black, (std::array<double, 3>{-1, 0, 0}));
    auto grey = ColorTool::convertColorRGBToHSV(Color::fromHex(0x666666));
    // NaN is unequal even to itself, so the whole array cannot be compared as it is for black.
    EXPECT_TRUE(std::isnan(grey[0]));
    EXPECT_EQ(grey[1], 0);
    EXPECT_DOUBLE_EQ(grey[2], 40);
    EXPECT_EQ(ColorTool::convertToHexFromArray(ColorTool::convertHSVToRGB(360, 100, 100)),
              0xff0000u);
    EXPECT_EQ(ColorTool::convertToHexFromArray(ColorTool::convertHSVToRGB(-30, 100, 100)),
              ColorTool::convertToHexFromArray(ColorTool::convertHSVToRGB(330, 100, 100)));
}

TEST(Color, SaturationZeroKeepsBrightness) {
    Color c = Color::fromHex(0x158390);
    double v = c.getBrightness();
    c.setSaturation(0);
    EXPECT_DOUBLE_EQ(c.getRed(), v / 100 * 255);
    EXPECT_DOUBLE_EQ(c.getRed(), c.getBlue());
}

TEST(Color, RybComplements) {
    struct Case {
        uint32_t in;
        double hue;
        std::array<int32_t, 3> out;
    };
    // Red's complement has hue 138, not the 180 of the HSV wheel: green is full and blue is (138 -
    // 120) / 60 x 255 = 76.5, packed to 76.
    for (auto c : {Case{0xff0000, 138, {0, 255, 76}}, Case{0x0000ff, 50.12, {255, 213, 0}},
                   Case{0xffff00, 267, {114, 0, 255}}}) {
        Color comp = Color::fromHex(c.in).rybComplement();
        EXPECT_NEAR(comp.getHue(), c.hue, 0.01) << std::hex << c.in;
        EXPECT_EQ(rgb(comp.getHex()), c.out) << std::hex << c.in;
    }
    Color grey = Color::fromHex(0x666666).rybRotate(40);
    EXPECT_EQ(grey.getHex(), 0x666666u);
}

TEST(Color, DistanceBlendAndPinning) {
    EXPECT_DOUBLE_EQ(Color::fromHex(0xff0000).distance(Color::fromHex(0x00ffff)), 1.0);
    EXPECT_DOUBLE_EQ(Color::fromHex(0x123456).distance(Color::fromHex(0x123456)), 0.0);
    EXPECT_FALSE(ColorTool::similar(Color::fromHex(0x666666), Color::fromHex(0x666666)));

    // Channels above 255 are not clamped: half of 300 is 150.
    Color b = Color(0, 0, 0).blend(Color(255, 100, 300), 0.5);
    EXPECT_EQ(b.getRed(), 127.5);
    EXPECT_EQ(b.getBlue(), 150);

    Color c = Color::fromHex(0xabcdef);
    // fromHex does not record an original; pin does, and reset goes back to it.
    EXPECT_EQ(c.getOriginalHex(), 0u);
    c.pin();
    c.darken(50);
    c.reset();
    EXPECT_EQ(c.getHex(), 0xabcdefu);
}

TEST(ColorTool, PackingTruncatesAndIgnoresHighBits) {
    EXPECT_EQ(ColorTool::convertToHexFromRGB(20.99999999999999, 0, 0), 0x140000u);
    EXPECT_EQ(ColorTool::convertToHexFromRGB(std::nan(""), 1, 2), 0x000102u);
    EXPECT_EQ(rgb(0xff123456), (std::array<int32_t, 3>{0x12, 0x34, 0x56}));
}
