/*
 * Lays out text in stand-alone boxes, without a stage, and checks the resulting sizes, line
 * positions and line breaks, along with font lookup, typing and the limit for huge texts. A test
 * sets style, size and text, then asks for line metrics; later changes to style or wrapping show
 * up in the next query. Most checks compare one box with another or with the free space, so few
 * depend on a font's exact metrics. The 4 taken off box widths is the two pixel gutter on both
 * sides.
 */
#include "platform/classic/TextBox.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ClassicFixture.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/runtime/Log.h"

using namespace platform::classic;
using platform::classic::text::FontLibrary;
using platform::classic::text::TextAlign;
using platform::classic::text::TextStyle;

namespace {

class TextBoxTest : public classic_test::ClassicTest {
protected:
    // Fields not named here keep the TextStyle defaults, so tests that need leading or letter
    // spacing set them on the result.
    static TextStyle style(const std::string& font, double size,
                           TextAlign align = TextAlign::Left) {
        TextStyle s;
        s.font = font;
        s.size = size;
        s.align = align;
        return s;
    }
};

}  // namespace

TEST_F(TextBoxTest, MeasurementIsStableAndGrowsWithText) {
    TextBox a, b;
    a.setDefaultStyle(style("Lato", 20));
    b.setDefaultStyle(style("Lato", 20));
    a.setText("Hidden objects");
    b.setText("Hidden objects");
    EXPECT_GT(a.textWidth(), 50);
    EXPECT_DOUBLE_EQ(a.textWidth(), b.textWidth());
    EXPECT_DOUBLE_EQ(a.textHeight(), b.textHeight());
    b.setText("Hidden objects found");
    EXPECT_GT(b.textWidth(), a.textWidth());
    // A new default style also applies to text already in the box. Twice the size must give more
    // than 1.5 times the height, which leaves room for rounding in the font metrics.
    b.setDefaultStyle(style("Lato", 40));
    EXPECT_GT(b.textHeight(), 1.5 * a.textHeight());
}

TEST_F(TextBoxTest, WordWrapBreaksAtTheBoxWidth) {
    TextBox t;
    t.setDefaultStyle(style("Liberation Sans", 16));
    t.setSize(120, 200);
    t.setText("one two three four five six seven eight");
    // Without word wrap the line simply runs past the box width of 120.
    EXPECT_EQ(t.numLines(), 1);
    t.setWordWrap(true);
    EXPECT_GT(t.numLines(), 2);
    for (int i = 0; i < t.numLines(); ++i)
        EXPECT_LE(t.lineMetrics(i).width, 120 - 4);
    EXPECT_GT(t.lineMetrics(1).y, t.lineMetrics(0).y);
}

TEST_F(TextBoxTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextAlign align;
        double expectedLeft;  // as a share of the free space
    };
    for (Case c : {Case{TextAlign::Left, 0}, {TextAlign::Center, 0.5}, {TextAlign::Right, 1}}) {
        TextBox t;
        t.setDefaultStyle(style("Liberation Sans", 16, c.align));
        t.setSize(300, 40);
        t.setText("Align me");
        auto m = t.lineMetrics(0);
        double free = 300 - 4 - m.width;
        EXPECT_NEAR(m.x, 2 + free * c.expectedLeft, 0.01) << int(c.align);
    }
}

TEST_F(TextBoxTest, JustifiedLinesFillTheWidthExceptTheLast) {
    TextBox t;
    t.setDefaultStyle(style("Liberation Sans", 16, TextAlign::Justify));
    t.setSize(150, 200);
    t.setWordWrap(true);
    t.setText("aa bbb c dddd ee fff gg hhhh i jj kkk llll mm n ooo pppp qq rrr s tttt");
    ASSERT_GT(t.numLines(), 2);
    // Full lines are stretched to the inner width, 150 - 4 = 146. The last line keeps its natural
    // width, which for this text is well short of that.
    EXPECT_NEAR(t.lineMetrics(0).width, 146, 1.0);
    EXPECT_LT(t.lineMetrics(t.numLines() - 1).width, 140);
}

TEST_F(TextBoxTest, LeadingAndLetterSpacing) {
    TextBox plain, tight, wide;
    TextStyle s = style("Liberation Sans", 20);
    plain.setDefaultStyle(s);
    s.leading = -8;
    tight.setDefaultStyle(s);
    // The style is reused, so the leading goes back to 0 first; otherwise wide would differ from
    // plain in two ways.
    s.leading = 0;
    s.letterSpacing = 3;
    wide.setDefaultStyle(s);
    for (TextBox* t : {&plain, &tight, &wide})
        t->setText("line one\nline two");
    // Two lines have one gap, so the leading counts once. If it were also applied after the last
    // line, the difference would be 16.
    EXPECT_NEAR(plain.textHeight() - tight.textHeight(), 8, 0.01);
    // Three pixels between each pair of the eight letters of the widest line.
    EXPECT_NEAR(wide.textWidth() - plain.textWidth(), 3 * 7, 1.5);
    // The step from one line to the next is ascent plus descent plus leading.
    EXPECT_EQ(tight.lineMetrics(1).y - tight.lineMetrics(0).y,
              tight.lineMetrics(0).ascent + tight.lineMetrics(0).descent - 8);
}

TEST_F(TextBoxTest, AutoSizeKeepsTheNamedEdge) {
    struct Case {
        AutoSize mode;
        double anchor;  // 0 left edge, 0.5 centre, 1 right edge stays
    };
    for (Case c : {Case{AutoSize::Left, 0}, {AutoSize::Center, 0.5}, {AutoSize::Right, 1}}) {
        TextBox t;
        t.setDefaultStyle(style("Liberation Sans", 16));
        t.setPosition(100, 10);
        // The box starts out covering x 100 to 300, so the edge that must stay is 100, the centre
        // 200 or the right side 300. If the text needs a box 44 wide, x ends at 100, 178 or 256.
        t.setSize(200, 10);
        t.setAutoSize(c.mode);
        t.setText("Sized");
        EXPECT_DOUBLE_EQ(t.boxWidth(), t.textWidth() + 4);
        EXPECT_DOUBLE_EQ(t.boxHeight(), t.textHeight() + 4);
        EXPECT_NEAR(t.x() + c.anchor * t.boxWidth(), 100 + c.anchor * 200, 1e-9);
    }
    // Auto size is off by default, and the box then keeps its width whatever the text.
    TextBox none;
    none.setSize(200, 10);
    none.setText("Sized");
    EXPECT_EQ(none.boxWidth(), 200);
}

TEST_F(TextBoxTest, AliasTableMapsUnshippedFamilies) {
    auto& fonts = FontLibrary::instance();
    EXPECT_TRUE(fonts.hasFamily("Lobster Two"));
    EXPECT_TRUE(fonts.hasFamily("Lato"));
    EXPECT_TRUE(fonts.hasFamily("FontAwesome"));
    EXPECT_TRUE(fonts.hasFamily("Noto Color Emoji"));
    EXPECT_FALSE(fonts.hasFamily("DejaVu Sans"));  // the system's fonts are not seen
    struct Case {
        const char* asked;
        const char* used;
    };
    // Lookup ignores case, as verdana and lato show, and a shipped family resolves to itself under
    // its proper spelling.
    for (Case c : {Case{"Cooper Black", "Lobster Two"},
                   {"Arial", "Liberation Sans"},
                   {"verdana", "Liberation Sans"},
                   {"Times New Roman", "Liberation Serif"},
                   {"FontAwesome", "FontAwesome"},
                   {"lato", "Lato"}})
        EXPECT_EQ(fonts.resolve(c.asked), c.used) << c.asked;
    // The capture must exist before the lookup, or the message about the unknown family would be
    // missed.
    platform::runtime::LogCapture log;
    EXPECT_EQ(fonts.resolve("Nonexistent Display"), FontLibrary::DEFAULT_FAMILY);
    EXPECT_TRUE(log.contains("Nonexistent Display"));
    // Every alias names a family we ship.
    for (const auto& [asked, used] : FontLibrary::aliases())
        EXPECT_TRUE(fonts.hasFamily(used));
}

TEST_F(TextBoxTest, AliasedFamilyMeasuresLikeItsStandIn) {
    TextBox asked, shipped;
    asked.setDefaultStyle(style("Arial", 18));
    shipped.setDefaultStyle(style("Liberation Sans", 18));
    asked.setText("Tap to resume");
    shipped.setText("Tap to resume");
    // Exact equality is fair here, because both boxes measure with the same font once the alias is
    // resolved.
    EXPECT_DOUBLE_EQ(asked.textWidth(), shipped.textWidth());
}

TEST_F(TextBoxTest, InputFieldTypesDeletesAndSendsChange) {
    TextBox t;
    t.setInput(true);
    // The limit counts characters, not bytes. Without its newline the typed text has five, so the
    // last one is cut.
    t.setMaxChars(4);
    int changes = 0;
    t.addEventListener("change", [&](platform::events::Event&) { ++changes; });
    t.typeText("ab\ncdé");  // single line: the newline is dropped; four characters at most
    EXPECT_EQ(t.text(), "abcd");
    // The field is full, so nothing is added and no change is sent.
    t.typeText("x");
    EXPECT_EQ(changes, 1);
    t.deleteBackward();
    t.deleteBackward();
    // This character takes two bytes in UTF-8, and the next deletion must remove both, or a broken
    // byte would stay behind.
    t.typeText("é");
    EXPECT_EQ(t.text(), "abé");
    t.deleteBackward();
    EXPECT_EQ(t.text(), "ab");
    // One for the first typing, two for the deletions, one for the accented letter and one for its
    // deletion.
    EXPECT_EQ(changes, 5);
}

TEST_F(TextBoxTest, LineMetricsPastTheEndAreZero) {
    TextBox t;
    t.setText("x");
    // Any index outside the lines, negative ones included, gives zeros, so callers need no range
    // check of their own.
    EXPECT_EQ(t.lineMetrics(5).height, 0);
    EXPECT_EQ(t.lineMetrics(-1).width, 0);
}

TEST_F(TextBoxTest, OutOfRangeSizesAndSpacingsStayFinite) {
    struct Case {
        double size, letterSpacing, width;
    };
    // Covers a huge size, a negative size with huge spacing, and a size that is not a number with
    // huge negative spacing in a huge box. One unclamped value would spread into the sums for
    // width and height.
    for (Case c : {Case{1e12, 0, 100}, {-5, 1e12, 100}, {std::nan(""), -1e12, 1e12}}) {
        TextBox t;
        TextStyle s;
        s.size = c.size;
        s.letterSpacing = c.letterSpacing;
        t.setDefaultStyle(s);
        t.setSize(c.width, 50);
        t.setWordWrap(true);
        t.setText("abc def");
        EXPECT_TRUE(std::isfinite(t.textWidth()));
        EXPECT_TRUE(std::isfinite(t.textHeight()));
    }
}

namespace {

struct LongText {
    const char* what;
    std::string text;
    // Set only where the text repeats so regularly that every full line must hold the same number
    // of bytes. Mixed long and short words fill their lines unevenly.
    bool evenLines = false;
};

// Length is in bytes and the last unit may be cut: "hidden " at 20000 gives 2857 whole units and
// one more h. The unit must not be empty, or the loop would never end. A two-byte unit needs an
// even length to stay whole.
std::string repeated(const std::string& unit, size_t length) {
    std::string text;
    while (text.size() < length)
        text += unit;
    return text.substr(0, length);
}

}  // namespace

// A long paragraph is laid out a piece at a time; the pieces must not show: lines of one
// repeated pattern all hold the same count of characters, and together they hold the text.
TEST_F(TextBoxTest, LongParagraphsWrapEvenlyAcrossTheirWholeLength) {
    // At 20000 bytes each text stays below the layout limit tested further down, so every byte
    // should appear in some line.
    const std::vector<LongText> cases = {
        {"one long word", std::string(20000, 'm'), true},
        {"words", repeated("hidden ", 20000), true},
        {"two-byte characters", repeated("\xC3\xA9", 20000), true},
        {"long words", repeated("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz ", 20000)},
        {"a short word, then a long one", "a " + std::string(20000, 'm')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextBox t;
        t.setDefaultStyle(style("Liberation Sans", 16));
        t.setSize(300, 100);
        t.setWordWrap(true);
        t.setText(c.text);
        ASSERT_GT(t.numLines(), 20);
        // Carries the end of the previous line. Each line must start exactly there, so bytes lost
        // or laid out twice where two pieces meet would show up at once.
        size_t end = 0;
        for (int i = 0; i < t.numLines(); ++i) {
            const auto m = t.lineMetrics(i);
            EXPECT_EQ(m.offset, end) << "line " << i;
            EXPECT_LE(m.width, 300 - 2 * TextBox::GUTTER) << "line " << i;
            // The last line holds whatever is left over and may be shorter, so it is not compared.
            if (c.evenLines && i + 1 < t.numLines())
                EXPECT_EQ(m.length, t.lineMetrics(0).length) << "line " << i;
            end = m.offset + m.length;
        }
        // Offsets and lengths count bytes: the two-byte case has 10000 characters but must end at
        // 20000.
        EXPECT_EQ(end, c.text.size());
    }
}

// Only the first part of a huge text is laid out, said in one line; the text stays whole.
TEST_F(TextBoxTest, AHugeTextIsShownUpToTheLayoutsLimit) {
    const std::vector<LongText> cases = {
        {"one word", std::string(2000000, 'm')},
        {"words", repeated("hidden ", 2000000)},
        {"lines", repeated("hidden\n", 2000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so the count of one line below belongs to this text
        // alone.
        platform::runtime::LogCapture log;
        TextBox t;
        t.setDefaultStyle(style("Liberation Sans", 16));
        t.setSize(300, 100);
        t.setWordWrap(true);
        t.setText(c.text);
        ASSERT_GT(t.numLines(), 0);
        const auto last = t.lineMetrics(t.numLines() - 1);
        EXPECT_LE(last.offset + last.length, text::MAX_LAID_OUT_BYTES);
        // With the limit at 100000, the last line may end anywhere from 99901 to 100000. This
        // catches a layout that gives up long before the limit.
        EXPECT_GT(last.offset + last.length, text::MAX_LAID_OUT_BYTES - 100);
        EXPECT_EQ(t.text().size(), c.text.size());
        // Setting the text and all the queries after it must report the cut once, not once per
        // query.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("a text of 2000000 bytes is shown up to its first 100000"));
    }
}
