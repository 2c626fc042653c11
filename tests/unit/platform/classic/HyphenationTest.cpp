/*
 * Checks word splitting on two levels: Hyphenation finds break points from a language's patterns,
 * and HyphenBreaker uses them to fill lines up to a width. The breaker measures text through a
 * callback, so a test can pass perChar() for simple arithmetic or a TextBox for real font widths.
 * The English patterns come from the suite setup of ClassicTest.
 */
#include "platform/classic/text/Hyphenation.h"

#include <gtest/gtest.h>

#include "ClassicFixture.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/text/HyphenBreaker.h"
#include "platform/runtime/Log.h"

using namespace platform::classic;
using namespace platform::classic::text;

namespace {

class HyphenationTest : public classic_test::ClassicTest {};

// One "unit" a character: easy widths to reason about.
double perChar(const std::string& s) {
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so a letter of two bytes counts
    // as 1.
    double n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TEST_F(HyphenationTest, EnglishPatternsGiveBreakPoints) {
    ASSERT_TRUE(Hyphenation::hasLanguage("en"));
    auto points = Hyphenation::breakPoints("en", "Hyphenation");
    ASSERT_FALSE(points.empty());
    for (size_t p : points) {
        EXPECT_GE(p, 2u);  // at least two letters before a break
        // The word has 11 letters, so the last allowed break is at 8 and leaves three letters
        // after it.
        EXPECT_LE(p, 11u - 3u);
    }
    EXPECT_TRUE(Hyphenation::breakPoints("xx", "Hyphenation").empty());
    EXPECT_TRUE(Hyphenation::breakPoints("en", "").empty());
}

TEST_F(HyphenationTest, MissingPatternFileIsReported) {
    platform::runtime::LogCapture log;
    EXPECT_FALSE(Hyphenation::registerPatterns("zz", "/nonexistent/hyph.dic"));
    EXPECT_TRUE(log.contains("hyph.dic"));
    EXPECT_FALSE(Hyphenation::hasLanguage("zz"));
}

TEST_F(HyphenationTest, LongWordsSplitWithHyphensInANarrowBox) {
    HyphenBreaker breaker("en", perChar);
    auto lines = breaker.breakLines("Grandfather Clock", 8);
    ASSERT_GE(lines.size(), 3u);
    for (const auto& l : lines)
        EXPECT_LE(perChar(l), 8) << l;
    EXPECT_EQ(lines.front().back(), '-');
    EXPECT_EQ(lines.back(), "Clock");
    // Undoes the breaking: a trailing hyphen is removed and the pieces are joined, while any other
    // line end stands for a space. This works because the input has no hyphens of its own.
    std::string joined;
    for (const auto& l : lines)
        joined += l.back() == '-' ? l.substr(0, l.size() - 1) : l + " ";
    EXPECT_EQ(joined, "Grandfather Clock ");
}

TEST_F(HyphenationTest, ShortWordsShareLinesAndNothingIsLost) {
    HyphenBreaker breaker("en", perChar);
    // "a bb" is 4 wide, and adding " ccc" would make 8, past the limit of 6.
    EXPECT_EQ(breaker.breakText("a bb ccc", 6), "a bb\nccc");
    EXPECT_EQ(breaker.breakText("", 6), "");
    // No hyphenation point fits: the word is cut between characters, hyphenated.
    auto lines = breaker.breakLines("zzzzzzzzz", 4);
    // The hyphen counts towards the width, so three letters fit on a line of 4. The last piece
    // needs no hyphen.
    EXPECT_EQ(lines, (std::vector<std::string>{"zzz-", "zzz-", "zzz"}));
    // A box narrower than one character still ends, one character a line.
    EXPECT_EQ(breaker.breakLines("abc", 0).size(), 3u);
}

TEST_F(HyphenationTest, BreaksWithTextFieldMetrics) {
    TextBox field;
    TextStyle s;
    s.font = "Lato";
    s.size = 24;
    field.setDefaultStyle(s);
    const double width = 110;
    // The callback refers to the field, which must have its style set and must outlive the
    // breaker.
    HyphenBreaker breaker("en", [&](const std::string& t) { return field.measureText(t); });
    auto lines = breaker.breakLines("Chrysanthemum", width);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& l : lines)
        EXPECT_LE(field.measureText(l), width) << l;
    EXPECT_EQ(lines.front().back(), '-');
}
