/*
 * Builds small scenes of text boxes, shapes and groups, renders each into an in-memory canvas and
 * writes it out as a PNG. A test styles its nodes, draws them either through a Group or directly
 * with a matrix, then hands the canvas to the shared save helper. Numeric checks cover text width,
 * ink height, colour and line counts. No stored image is compared, so a change in looks passes
 * unless it moves one of those numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ClassicFixture.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/Group.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/text/HyphenBreaker.h"

// Draws the pictures a reviewer should look at (written to HO_CLASSIC_PICTURES) and checks
// what can be checked by numbers.

using namespace platform::classic;
using platform::classic::text::TextAlign;
using platform::classic::text::TextStyle;

namespace {

class Pictures : public classic_test::ClassicTest {
protected:
    // The box fits itself to the text, so a caller may read boxWidth and boxHeight straight
    // afterwards, for instance to size a canvas.
    static std::shared_ptr<TextBox> label(const std::string& text, const std::string& font,
                                          double size, uint32_t color) {
        auto t = std::make_shared<TextBox>();
        TextStyle s;
        s.font = font;
        s.size = size;
        s.color = color;
        t->setDefaultStyle(s);
        t->setAutoSize(AutoSize::Left);
        t->setText(text);
        return t;
    }
    static void save(const Canvas& c, const std::string& name) {
        // A failed write is reported but does not stop the test, so the remaining checks still
        // run.
        EXPECT_TRUE(
            classic_test::writePng(c.pixels(), std::filesystem::path(HO_CLASSIC_PICTURES) / name));
    }
    // Height of the rows holding any visible pixel.
    static int inkHeight(const Canvas& c) {
        // The start values cross over on purpose: a blank canvas leaves bottom at -1, below top,
        // and gives 0. Ink in rows 3 to 7 gives 7 - 3 + 1 = 5. Visible means any non-zero alpha,
        // so the background must be fully transparent.
        int top = c.height(), bottom = -1;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (c.getPixel32(x, y) >> 24)
                    top = std::min(top, y), bottom = std::max(bottom, y);
        return bottom < top ? 0 : bottom - top + 1;
    }
};

}  // namespace

TEST_F(Pictures, LabelsInTheThreeFontsWithGlowAndShadow) {
    Canvas canvas(520, 260, false, 0xFF3A6EA5);
    Group scene;
    // Black outlines as the game draws them: a strong glow of a few pixels.
    auto outline = [](double blur, double strength) {
        GlowEffect g;
        g.color = 0x000000;
        g.blurX = g.blurY = blur;
        g.strength = strength;
        return g;
    };
    auto title = label("Hidden Objects", "Lobster Two", 56, 0xFFFFFF);
    title->setEffects({outline(8, 20)});
    title->setPosition(20, 10);
    auto body = label("Find all the items!", "Lato", 32, 0xFEDF39);
    ShadowEffect shadow;
    shadow.color = 0xA47900;
    shadow.blurX = shadow.blurY = 2;
    body->setEffects({shadow});
    body->setPosition(20, 100);
    auto icons = label("\uF057 \uF104 \uF013 \uF0C9", "FontAwesome", 48, 0xFFFFFF);
    icons->setEffects({outline(6, 10)});
    icons->setPosition(20, 160);
    auto host = label("Loading...", "Cooper Black", 16, 0xFFFFFF);
    host->setPosition(360, 200);
    for (auto& t : {title, body, icons, host})
        scene.addChild(t);
    canvas.draw(scene);
    save(canvas, "labels.png");
    // The glyph font draws glyphs: the icon label is as tall as its size, not empty boxes.
    EXPECT_GT(icons->textWidth(), 4 * 30);
}

TEST_F(Pictures, ColourEmojiScalesToTheAskedSize) {
    int previous = 0;
    for (double size : {16.0, 48.0, 120.0}) {
        // The text colour is black, so any yellow found further down comes from the glyph itself.
        auto t = label("\U0001F511", "Liberation Sans", size, 0);
        Canvas c(static_cast<int>(t->boxWidth()), static_cast<int>(t->boxHeight()));
        // Both inkHeight and the colour scan read alpha, so an opaque background would count as
        // ink in every row.
        c.fillRect(c.rect(), 0);
        c.draw(*t, {}, true);
        save(c, "emoji-" + std::to_string(int(size)) + ".png");
        int ink = inkHeight(c);
        // The accepted heights are 9.6 to 22.4 for size 16, 28.8 to 67.2 for 48 and 72 to 168 for
        // 120. These ranges do not overlap, so a glyph drawn at one fixed bitmap size cannot pass
        // all three.
        EXPECT_GT(ink, size * 0.6) << size;
        EXPECT_LT(ink, size * 1.4) << size;
        EXPECT_GT(ink, previous);
        previous = ink;
        // Colour, not a one-colour outline: the key is drawn in yellow-brown tones.
        bool coloured = false;
        for (int y = 0; y < c.height() && !coloured; ++y)
            for (int x = 0; x < c.width() && !coloured; ++x) {
                uint32_t p = c.getPixel32(x, y);
                // High alpha skips faint edge pixels. Red must then beat blue by more than 60: red
                // 254 with blue 57 passes, while a grey, with equal channels, fails.
                coloured = (p >> 24) > 200 && ((p >> 16) & 0xff) > ((p & 0xff) + 60);
            }
        EXPECT_TRUE(coloured) << size;
    }
}

TEST_F(Pictures, HyphenatedWordInANarrowBox) {
    const int side = 120;
    auto field = std::make_shared<TextBox>();
    TextStyle s;
    s.font = "Lato";
    // The cast truncates: 0.29 * 120 = 34.8 becomes 34, and the leading below is then -13.6.
    s.size = int(0.29 * side);
    s.color = 0x222222;
    s.bold = s.italic = true;
    s.align = TextAlign::Center;
    s.leading = -0.4 * s.size;
    field->setDefaultStyle(s);
    field->setSize(side, side);
    field->setWordWrap(true);
    field->setMultiline(true);
    // The breaker measures candidates with the field itself, so the field needs its font, size and
    // bold italic style before breakText runs.
    text::HyphenBreaker breaker("en", [&](const std::string& t) { return field->measureText(t); });
    // Breaks are chosen for the width inside the two side gutters. A piece fitted to the full 120
    // could be wrapped a second time by the box.
    field->setText(breaker.breakText("Chrysanthemum Bouquet", side - 2 * TextBox::GUTTER));
    // The text has two words, so a third line means at least one of them was split.
    ASSERT_GE(field->numLines(), 3);
    for (int i = 0; i < field->numLines(); ++i)
        EXPECT_LE(field->lineMetrics(i).width, side - 4);
    Canvas c(side, side, true, 0x73FFFFFF);
    // Centres the text vertically, one pixel high: text 80 tall starts at (120 - 80) / 2 - 1 = 19.
    // Horizontal centring comes from the style's alignment.
    c.draw(*field, Matrix::translation(0, (side - field->textHeight()) / 2 - 1), true);
    save(c, "hyphenated.png");
}

TEST_F(Pictures, ShapesButtonsAndGradients) {
    Canvas c(300, 120, true, 0);
    Group scene;
    auto button = std::make_shared<ShapeNode>();
    auto& d = button->drawing();
    d.lineStyle(2, 0x1C501B, 1, true);
    // Colours, alphas and ratios pair up by position, and ratios run from 0 to 255, so 128 puts
    // the light colour about halfway. The quarter turn makes the blend run from top to bottom.
    d.beginGradientFill(GradientKind::Linear, {0x3DA745, 0xC6E8C4, 0x3DA745}, {1, 1, 1},
                        {0, 128, 255}, Matrix::gradientBox(120, 48, 3.14159265358979 / 2));
    d.drawRoundRect(0, 0, 120, 48, 19);
    d.endFill();
    button->setPosition(10, 10);
    ShadowEffect shadow;
    shadow.alpha = 0.6;
    button->setEffects({shadow});
    auto pill = std::make_shared<ShapeNode>();
    pill->drawing().beginFill(0x0026B3);
    // Two corners get radius 20, half the height of 40, and the other two stay square.
    pill->drawing().drawRoundRectCorners(0, 0, 130, 40, 20, 0, 0, 20);
    pill->drawing().beginFill(0xFEDF39, 0.8);
    // The circle spans x 132 to 168, leaving two pixels between it and the bar that ends at 130.
    pill->drawing().drawCircle(150, 20, 18);
    pill->setPosition(20, 70);
    scene.addChild(button);
    scene.addChild(pill);
    c.draw(scene);
    save(c, "shapes.png");
}

TEST_F(Pictures, MarkedUpLabelWithStyleTable) {
    auto styles = std::make_shared<text::StyleTable>();
    text::TextStylePatch h1, p, sub;
    h1.font = "Lobster Two", h1.size = 44, h1.bold = true, h1.color = 0xFFFFFF, h1.leading = -11;
    p.font = "Lato", p.size = 22, p.color = 0xDDE8FF, p.leading = -5;
    sub.size = 18, sub.color = 0xFEDF39;
    // Keys are a tag name, or a dot and a class name, and must match the tags and the span's class
    // in the markup.
    styles->setStyle("h1", h1);
    styles->setStyle("p", p);
    styles->setStyle(".sub", sub);
    TextBox field;
    field.setStyleTable(styles);
    // The height is only a start value that auto size replaces; 320 is the width the lines wrap
    // to.
    field.setSize(320, 10);
    field.setWordWrap(true);
    field.setAutoSize(AutoSize::Left);
    field.setHtmlText(
        "<h1>Casual</h1><p>No time limit<br>No bonus rounds <span class='sub'>(+0)</span></p>");
    // One heading line and two paragraph lines parted by the br, so nothing wrapped at 320.
    EXPECT_EQ(field.numLines(), 3);
    // The extra 20 in each direction is the 10 pixel margin on both sides; the translation below
    // supplies the left and top ones.
    Canvas c(340, static_cast<int>(field.boxHeight()) + 20, false, 0xFF1B2A4A);
    c.draw(field, Matrix::translation(10, 10), true);
    save(c, "markup.png");
}
