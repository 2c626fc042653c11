/*
 * Parses HTML-like text into plain text with styles attached and checks both sides. The tests
 * compare the complete text first and then look up the style at a fragment through styleOf().
 * Block tags turn into line breaks, a style table adds rules by tag, class or both, and broken
 * markup must not cost any text. The last test lays the result out in a TextBox and therefore
 * needs fonts.
 */
#include "platform/classic/text/Markup.h"

#include <gtest/gtest.h>

#include <memory>

#include "ClassicFixture.h"
#include "platform/classic/TextBox.h"

using namespace platform::classic::text;

namespace {

const TextStyle& styleOf(const StyledText& t, const std::string& fragment) {
    // The fallback is static because the returned reference may point to it. The lookup uses the
    // first occurrence of the fragment, so a test should pick text that does not appear earlier.
    static const TextStyle none;
    return t.styleAt(t.text.find(fragment), none);
}

}  // namespace

TEST(Markup, InlineTagsAndEntities) {
    TextStyle base;
    auto t = Markup::parse(
        "Coins: <font color=\"#FEDF39\" size=\"20\">50</font> <b>bold <i>both</i></b>"
        " &amp; &lt;x&gt; &#65;&#x42;",
        base);
    // Entities are decoded by name, in decimal (65 is A) and in hexadecimal (0x42 is B).
    EXPECT_EQ(t.text, "Coins: 50 bold both & <x> AB");
    EXPECT_EQ(styleOf(t, "50").color, 0xFEDF39u);
    EXPECT_EQ(styleOf(t, "50").size, 20);
    EXPECT_EQ(styleOf(t, "Coins").color, 0u);
    EXPECT_TRUE(styleOf(t, "bold").bold);
    EXPECT_FALSE(styleOf(t, "bold").italic);
    EXPECT_TRUE(styleOf(t, "both").bold && styleOf(t, "both").italic);
    // The ampersand comes after the closing tags, so bold must have ended by then.
    EXPECT_FALSE(styleOf(t, "&").bold);
}

TEST(Markup, ParagraphsAndBreaks) {
    auto t = Markup::parse("<p align=\"center\">one</p><p>two<br>three</p>four", {});
    // The end of one paragraph and the start of the next give one line break together, and bare
    // text after a paragraph starts a line of its own.
    EXPECT_EQ(t.text, "one\ntwo\nthree\nfour");
    EXPECT_EQ(styleOf(t, "one").align, TextAlign::Center);
    // The alignment of the first paragraph does not carry over to the second.
    EXPECT_EQ(styleOf(t, "two").align, TextAlign::Left);
}

TEST(Markup, HeadingsAreBlocksAndTextNewlinesBreakOnce) {
    struct Case {
        const char* html;
        const char* text;
    };
    // In the third case the newline between the two blocks adds no second break. In the fourth the
    // newline stands inside text and does break the line. Trailing spaces are kept.
    for (Case c : {Case{"<h2>Find by Picture</h2><span class='sub'>100 points</span>",
                        "Find by Picture\n100 points"},
                   {"<h1>Casual</h1><p>No time limit<br>No bonus rounds </p>",
                    "Casual\nNo time limit\nNo bonus rounds "},
                   {"<span class='miniGamesOffset'><h1 class='minigames'>Memory</h1>\n"
                    "<p class='minigames'>Memorize card locations<br>and match them</p></span>",
                    "Memory\nMemorize card locations\nand match them"},
                   {"<h1>Normal</h1><p>Limited time\nExciting bonus rounds </p>",
                    "Normal\nLimited time\nExciting bonus rounds "}})
        EXPECT_EQ(Markup::parse(c.html, {}).text, c.text) << c.html;
}

TEST(Markup, StyleTableByTagClassAndBoth) {
    auto styles = std::make_shared<StyleTable>();
    TextStylePatch h1, sub, minigames, offset;
    // A patch changes only the fields that are set, so several rules can add up on one element.
    h1.size = 40, h1.bold = true, h1.leading = -11;
    sub.size = 24, sub.color = 0x00FF00;
    minigames.size = 52;
    offset.leading = 4;
    styles->setStyle("h1", h1);
    styles->setStyle(".sub", sub);
    styles->setStyle("h1.minigames", minigames);
    styles->setStyle(".miniGamesOffset", offset);
    auto t = Markup::parse(
        "<h1>Easy</h1><span class=\"sub\">small</span><h1 class=\"minigames\">Match</h1>"
        "<span class=\"miniGamesOffset\">off</span>",
        {}, styles.get());
    EXPECT_EQ(t.text, "Easy\nsmall\nMatch\noff");
    EXPECT_EQ(styleOf(t, "Easy").size, 40);
    EXPECT_TRUE(styleOf(t, "Easy").bold);
    EXPECT_EQ(styleOf(t, "Easy").leading, -11);
    EXPECT_EQ(styleOf(t, "small").color, 0x00FF00u);
    EXPECT_EQ(styleOf(t, "Match").size, 52);
    // The rule for h1.minigames sets only the size, 52; bold still comes from the plain h1 rule.
    EXPECT_TRUE(styleOf(t, "Match").bold);
    EXPECT_EQ(styleOf(t, "off").leading, 4);
}

TEST(Markup, MalformedInputKeepsTheText) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Stray or unknown tags vanish but the spaces around them stay, a tag cut off by the end of
    // the input is dropped, and entities that cannot be decoded are left as written.
    for (Case c : {Case{"a <b>b", "a b"},
                   {"a </i> b", "a  b"},
                   {"x <unknown>y</unknown>", "x y"},
                   {"cut <b", "cut "},
                   {"&bogus; &#xZZ;", "&bogus; &#xZZ;"},
                   {"<font color=\"nope\" size=\"-99\">z</font>", "z"}})
        EXPECT_EQ(Markup::parse(c.html, {}).text, c.text) << c.html;
}

TEST(Markup, ColorTexts) {
    uint32_t rgb = 0;
    EXPECT_TRUE(Markup::parseColor("#fedf39", rgb));
    EXPECT_EQ(rgb, 0xFEDF39u);
    EXPECT_TRUE(Markup::parseColor("0x00FF00", rgb));
    EXPECT_EQ(rgb, 0x00FF00u);
    // Eight digits are refused, as is an empty text.
    EXPECT_FALSE(Markup::parseColor("#12345678", rgb));
    EXPECT_FALSE(Markup::parseColor("", rgb));
}

// Line heights come from real fonts, so this test needs the application folder that ClassicTest
// sets up.
class MarkupField : public classic_test::ClassicTest {};

TEST_F(MarkupField, StyleClassesChangeTheLayout) {
    auto styles = std::make_shared<StyleTable>();
    TextStylePatch big;
    big.size = 40;
    styles->setStyle(".big", big);
    platform::classic::TextBox t;
    t.setStyleTable(styles);
    t.setHtmlText("<p>small</p><p><span class=\"big\">large</span></p>");
    ASSERT_EQ(t.numLines(), 2);
    EXPECT_EQ(t.text(), "small\nlarge");
    EXPECT_GT(t.lineMetrics(1).height, 2 * t.lineMetrics(0).height);
}
