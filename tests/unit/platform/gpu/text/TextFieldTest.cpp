/*
 * Checks the layout of a text field: its box under each auto-size mode, the place of the text
 * inside it, shrinking to fit, odd sizes and styled markup. The tests set properties and read
 * box(), textBounds() and drawnFontSize() straight away, mostly without drawing a frame, so these
 * getters must reflect the latest settings. Exact glyph sizes depend on the font, so expected
 * values are built from measured text plus the margin G, or checked against loose limits.
 */
#include "platform/gpu/text/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AppFonts.h"
#include "platform/gpu/display/Sprite.h"

namespace platform::gpu::text {
namespace {

constexpr double G = 2;  // the text stands this far inside the box

TextFormat lato(double size, HAlign h = HAlign::Center, VAlign v = VAlign::Center) {
    TextFormat f;
    f.font = "Lato";
    f.size = size;
    f.hAlign = h;
    f.vAlign = v;
    return f;
}

class TextFieldTest : public gpu_text_test::AppFontsTest {};

TEST_F(TextFieldTest, IsANamedUntouchableBox) {
    auto holder = std::make_shared<Sprite>();
    auto shared = std::make_shared<TextField>(120, 40, "Hello", lato(20));
    holder->addChild(shared);
    TextField& field = *shared;
    EXPECT_EQ(field.className(), "platform.gpu.text.TextField");
    // A text field starts untouchable, so a point well inside it hits nothing until touch is
    // switched on.
    EXPECT_FALSE(field.touchable());
    EXPECT_EQ(field.hitTest({10, 10}, true), nullptr);
    field.setTouchable(true);
    EXPECT_EQ(field.hitTest({10, 10}, true), &field);
    EXPECT_EQ(field.hitTest({130, 10}, true), nullptr);
    // Scaling shows in width() and height(): 120 x 40 becomes 240 x 80.
    field.setScale(2);
    EXPECT_DOUBLE_EQ(field.width(), 240);
    EXPECT_DOUBLE_EQ(field.height(), 80);
}

// The box under each auto-size mode, for one short line and for a text that wraps at 100.
TEST_F(TextFieldTest, AutoSizeFollowsTheTextOnTheSidesItNames) {
    const std::string longText = "a few words that never fit on one line of this box";
    // Measures one unwrapped line to serve as the yardstick below. At size 20 the height should be
    // near 20 * 1.2 + 4 = 28; the wide tolerance leaves room for the font's own line height.
    TextField probe(1000, 100, "Hello", lato(20));
    probe.setAutoSize(AutoSize::BothDirections);
    const Rectangle line = probe.box();
    EXPECT_GT(line.width, 30);
    EXPECT_NEAR(line.height, 20 * 1.2 + 2 * G, 8);

    struct Case {
        AutoSize mode;
        std::string text;
        bool wraps;
        double width, height;  // negative: follows the text
    };
    const Case cases[] = {
        {AutoSize::None, "Hello", false, 100, 50},
        {AutoSize::Horizontal, "Hello", false, -1, 50},
        {AutoSize::Vertical, "Hello", false, 100, -1},
        {AutoSize::BothDirections, "Hello", false, -1, -1},
        {AutoSize::Vertical, longText, true, 100, -1},
        {AutoSize::BothDirections, "Hello\nHello", false, -1, -1},
    };
    for (const Case& c : cases) {
        TextField field(100, 50, c.text, lato(20));
        field.setAutoSize(c.mode);
        Rectangle box = field.box();
        SCOPED_TRACE(c.text + " mode " + std::to_string(int(c.mode)));
        // A side that follows the text must be the text's size plus the margin at both ends; a
        // fixed side keeps the 100 or 50 given to the constructor.
        double width = c.width >= 0 ? c.width : field.textBounds().width + 2 * G;
        double height = c.height >= 0 ? c.height : field.textBounds().height + 2 * G;
        EXPECT_NEAR(box.width, width, 1);
        EXPECT_NEAR(box.height, height, 1);
        int lines = c.text.find('\n') != std::string::npos ? 2 : 1;
        // The margin counts once for the whole box, not once per line: with a measured line box of
        // 28, two lines give 2 * (28 - 4) + 4 = 52.
        double followed = lines * (line.height - 2 * G) + 2 * G;
        // How many lines the wrapped text takes depends on the font, so only a lower limit is
        // checked.
        if (c.wraps) {
            EXPECT_GT(box.height, 3 * line.height);
        } else if (c.height < 0) {
            EXPECT_NEAR(box.height, followed, 1);
        }
    }
}

TEST_F(TextFieldTest, WordWrapOffKeepsOneLine) {
    TextField field(100, 50, "a few words that never fit on one line", lato(20));
    field.setWordWrap(false);
    field.setAutoSize(AutoSize::Vertical);
    // One line at size 20 is about 28 high and two are about 52, so 40 tells them apart.
    EXPECT_LT(field.box().height, 40);
    // Without wrapping the text may be wider than its box, and textBounds() reports the full
    // width.
    EXPECT_GT(field.textBounds().width, 100);
}

TEST_F(TextFieldTest, AlignmentPlacesTheTextInTheBox) {
    const double W = 200, H = 100;
    struct Case {
        HAlign h;
        VAlign v;
        double left, top;  // expected, with w and h of the text known below
    };
    TextField probe(W, H, "Hello", lato(20, HAlign::Left, VAlign::Top));
    // Alignment only moves the text, so the size measured at the top left serves all cases. For a
    // text of 48 x 24, centring gives (200 - 48) / 2 = 76 and (100 - 24) / 2 = 38, and bottom
    // right gives 150 and 74.
    const double tw = probe.textBounds().width, th = probe.textBounds().height;
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, G, G},
        {HAlign::Center, VAlign::Center, (W - tw) / 2, (H - th) / 2},
        {HAlign::Right, VAlign::Bottom, W - G - tw, H - G - th},
    };
    for (const Case& c : cases) {
        TextField field(W, H, "Hello", lato(20, c.h, c.v));
        Rectangle t = field.textBounds();
        EXPECT_NEAR(t.x, c.left, 1.5) << int(c.h);
        EXPECT_NEAR(t.y, c.top, 1.5) << int(c.v);
    }
}

TEST_F(TextFieldTest, AutoScaleShrinksTheFontUntilTheTextFits) {
    const std::string text = "Shrink me until I fit";
    TextField plain(120, 30, text, lato(40));
    EXPECT_GT(plain.textBounds().height, 30);  // wrapped, and cut at the bottom
    EXPECT_DOUBLE_EQ(plain.drawnFontSize(), 40);

    // The starting size must not matter: even from 100000 the font has to come down to a size that
    // fits the 116 x 26 left inside the margins, without going below 1.
    for (double size : {40.0, 400.0, 100000.0}) {
        TextField field(120, 30, text, lato(size));
        field.setAutoScale(true);
        SCOPED_TRACE(size);
        EXPECT_LT(field.drawnFontSize(), 20);
        EXPECT_GE(field.drawnFontSize(), 1);
        Rectangle t = field.textBounds();
        EXPECT_LE(t.width, 120 - 2 * G + 0.01);
        EXPECT_LE(t.height, 30 - 2 * G + 0.01);
        // Auto-scale changes the font, not the box.
        EXPECT_DOUBLE_EQ(field.box().width, 120);
    }
    // A text that fits keeps its size.
    TextField fits(400, 100, "Fits", lato(20));
    fits.setAutoScale(true);
    EXPECT_DOUBLE_EQ(fits.drawnFontSize(), 20);
}

TEST_F(TextFieldTest, NonsenseSizesGiveAnEmptyBoxAndDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double bad : {nan, -50.0, std::numeric_limits<double>::infinity()}) {
        TextField field(bad, bad, "Hello", lato(20));
        Rectangle box = field.box();
        EXPECT_TRUE(std::isfinite(box.width) && std::isfinite(box.height)) << bad;
        EXPECT_GE(box.width, 0);
        // NaN needs its own test because NaN < 0 is false. For infinity only a finite,
        // non-negative box is required, and nothing is claimed about drawing.
        if (bad < 0 || std::isnan(bad)) {
            EXPECT_EQ(renderAlone(field), 0u) << bad;
            EXPECT_EQ(field.texture(), nullptr);
        }
    }
}

TEST_F(TextFieldTest, HtmlTextIsStyledByTheStyleSheet) {
    auto sheet = std::make_shared<classic::text::StyleTable>();
    classic::text::TextStylePatch big;
    big.size = 40;
    sheet->setStyle(".big", big);
    TextField field(0, 0, "<span class='big'>Big</span>", lato(10));
    // The box starts at 0 x 0, so its whole size comes from the text.
    field.setAutoSize(AutoSize::BothDirections);
    double plainHeight = field.box().height;
    EXPECT_GT(plainHeight, 10);  // markup shown as text, in the small size
    field.setIsHtmlText(true);
    field.setStyleSheet(sheet);
    // The sheet's size 40 wins over the format's 10, and the box read earlier must not be kept
    // once the markup flag and the sheet have changed.
    EXPECT_GT(field.box().height, 40);
    // text() gives back the markup as it was set, not the words shown.
    EXPECT_EQ(field.text(), "<span class='big'>Big</span>");
}

}  // namespace
}  // namespace platform::gpu::text
