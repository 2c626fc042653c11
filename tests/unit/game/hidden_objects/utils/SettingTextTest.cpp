/*
 * Pins down how text settings are turned into flags and numbers. The whole-text readers give 0
 * when anything but a number is present, while readLeadingInt takes the number at the front and
 * ignores the rest. None of the inputs raises an error.
 */
#include "game/hidden_objects/utils/SettingText.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace hidden_objects::utils;

// Only the exact text "true" counts; case and surrounding spaces matter.
TEST(SettingText, Flags) {
    EXPECT_TRUE(readFlag("true"));
    for (const char* no : {"True", "TRUE", "1", "yes", "", " true"})
        EXPECT_FALSE(readFlag(no));
}

TEST(SettingText, WholeTextNumbers) {
    struct Case {
        const char* text;
        int32_t asInt;
        double asReal;
    };
    // Spaces around a number are allowed, and integers are cut towards zero, so -10.9 gives -10.
    // Values beyond 32 bits wrap: 4294967297 is 2^32 + 1 and reads as 1.
    for (auto c :
         {Case{"10", 10, 10}, Case{" 10.9 ", 10, 10.9}, Case{"-10.9", -10, -10.9}, Case{"", 0, 0},
          Case{"0x1F", 31, 31}, Case{"0X1f", 31, 31}, Case{"1e2", 100, 100}, Case{".5", 0, 0.5},
          Case{"10 coins", 0, 0}, Case{"#ffffff", 0, 0}, Case{"abc", 0, 0}, Case{"0x", 0, 0},
          Case{"4294967297", 1, 4294967297.0}}) {
        EXPECT_EQ(readInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(readReal(c.text), c.asReal) << c.text;
    }
    // readNumber reports text that is no number as NaN, which readInt and readReal turn into 0.
    EXPECT_TRUE(std::isnan(readNumber("ten")));
    // A negative number wraps round to 2^32 - 1.
    EXPECT_EQ(readUint("-1"), 4294967295u);
    EXPECT_EQ(readUint("16777215"), 0xffffffu);
}

TEST(SettingText, LeadingIntegers) {
    struct Case {
        const char* text;
        int32_t value;
    };
    for (auto c :
         {Case{"50", 50}, Case{"50 coins", 50}, Case{"-7x", -7}, Case{"0x1Fz", 31},
          Case{"12.9", 12}, Case{"coins 50", 0}, Case{"", 0}, Case{"-", 0}, Case{"  42", 42}}) {
        EXPECT_EQ(readLeadingInt(c.text), c.value) << c.text;
    }
}
