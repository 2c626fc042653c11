/*
 * Builds one scene of text fields and buttons, renders it with a real GL backend offscreen and
 * saves it as PNG files. Small helpers make formats, effects and labels, and the add functions use
 * them to fill separate areas of the stage. The test saves the scene twice, the second time with a
 * touch held on the play button. Apart from the GL context and the file writing nothing is
 * asserted, so the look has to be judged by eye.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../text/AppFonts.h"
#include "Skins.h"
#include "fakes/gl/OffscreenGlContext.h"
#include "fakes/gl/PictureCheck.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/text/HyphenBreaker.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/gpu/text/TextField.h"
#include "platform/gpu/ui/Button.h"
#include "platform/gpu/ui/SkinnedButton.h"

// Draws the demo picture of the GPU text fields and buttons (written to HO_GPU_UI_PICTURES
// for a reviewer to open): the three shipped fonts with glow and shadow, an emoji at three
// sizes, a hyphenated word in a narrow box, and skinned buttons with marked-up labels.

namespace platform::gpu::ui {
namespace {

using text::AutoSize;
using text::HAlign;
using text::TextField;
using text::TextFormat;
using text::VAlign;

// Shared by the GL context, the stage, the sky quad and the rendered area, which must agree for
// one stage unit to be one pixel.
constexpr int W = 640, H = 480;

// Text starts at the top left and is italic for every font except FontAwesome; callers change the
// alignment afterwards where they need it.
TextFormat format(const std::string& font, double size, uint32_t color, bool bold = false) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.color = color;
    f.italic = font != "FontAwesome";
    f.bold = bold;
    f.hAlign = HAlign::Left;
    f.vAlign = VAlign::Top;
    return f;
}

classic::GlowEffect outline(double blur, double strength) {
    classic::GlowEffect g;
    g.color = 0x000000;
    g.blurX = g.blurY = blur;
    g.strength = strength;
    return g;
}

std::shared_ptr<TextField> label(DisplayObjectContainer& parent, double x, double y,
                                 const std::string& text, const TextFormat& f) {
    // The field starts at 0 x 0 and grows to fit its text in both directions, so callers give only
    // a position. It is returned for adding effects or reading the measured box.
    auto field = std::make_shared<TextField>(0, 0, text, f);
    field->setAutoSize(AutoSize::BothDirections);
    field->setX(x);
    field->setY(y);
    parent.addChild(field);
    return field;
}

class DemoPicture : public gpu_text_test::AppFontsTest {
protected:
    void SetUp() override {
        if (!gl.ok())
            GTEST_FAIL() << "no offscreen GL context: " << gl.error();
        auto sky = std::make_shared<Quad>(W, H, 0x3a6ea5);
        // Two of the four corners get a darker blue, which makes the quad a gradient.
        sky->setVertexColor(2, 0x1b2a4a);
        sky->setVertexColor(3, 0x1b2a4a);
        stage->addChild(sky);
    }
    void save(const std::string& name) {
        // Renders first, then reads back from the same context, so the file shows the stage as it
        // is at the time of the call.
        renderer.render(*stage, {0, 0, W, H}, true);
        auto file = std::filesystem::path(HO_GPU_UI_PICTURES) / name;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(fakes::gl::writePng(gl.readPixels(), file.string()));
    }

    fakes::gl::OffscreenGlContext gl{W, H};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(W, H);
    Renderer renderer{std::make_unique<GlRenderBackend>()};
};

void addFonts(Stage& stage) {
    auto title = label(stage, 20, 10, "Hidden Objects", format("Lobster Two", 56, 0xffffff));
    title->setEffects({outline(8, 20)});
    auto body = label(stage, 20, 96, "Find all the items!", format("Lato", 32, 0xfedf39, true));
    classic::ShadowEffect shadow;
    shadow.color = 0xa47900;
    shadow.blurX = shadow.blurY = 2;
    body->setEffects({shadow});
    auto icons =
        label(stage, 20, 150, "\uF057 \uF104 \uF013 \uF0C9", format("FontAwesome", 48, 0xffffff));
    icons->setEffects({outline(6, 10)});
}

void addEmoji(Stage& stage) {
    double x = 340;
    for (double size : {16.0, 48.0, 120.0}) {
        auto e =
            label(stage, x, 170 - size * 1.2, "\U0001F511", format("Liberation Sans", size, 0));
        // Advances by the measured width plus a gap of 10, so the sizes cannot overlap.
        x += e->box().width + 10;
    }
}

void addHyphenated(Stage& stage) {
    const double side = 130;
    auto backing = std::make_shared<Quad>(side, side, 0xffffff);
    backing->setAlpha(0.45);
    backing->setX(20);
    backing->setY(230);
    stage.addChild(backing);
    // int(0.24 * 130) = int(31.2) = 31, and the leading below becomes -0.25 * 31 = -7.75, which
    // pulls the lines together.
    TextFormat f = format("Lato", int(0.24 * side), 0x222222, true);
    f.hAlign = HAlign::Center;
    f.vAlign = VAlign::Center;
    f.leading = -0.25 * f.size;
    // Measured in the field's own style, so that the breaks fit what is drawn.
    classic::TextBox measure;
    classic::text::TextStyle s;
    // Bold and italic repeat what format() set for Lato above. If the two styles differed, the
    // measured widths would not match the drawn ones.
    s.font = f.font, s.size = f.size, s.bold = s.italic = true;
    measure.setDefaultStyle(s);
    // The callback holds measure by reference, so measure must outlive the breaker; being declared
    // earlier, it is destroyed later.
    classic::text::HyphenBreaker breaker(
        "en", [&](const std::string& t) { return measure.measureText(t); });
    // This field keeps its fixed 130 x 130 box, unlike those made by label(). Lines are broken at
    // 130 - 4 = 126, which leaves a little room at the sides.
    auto field = std::make_shared<TextField>(
        side, side, breaker.breakText("Chrysanthemum Bouquet", side - 4), f);
    field->setX(20);
    field->setY(230);
    stage.addChild(field);
}

std::shared_ptr<classic::text::StyleTable> menuStyles() {
    auto sheet = std::make_shared<classic::text::StyleTable>();
    classic::text::TextStylePatch primary, h1, p;
    primary.size = 30, primary.color = 0xffffff;
    h1.size = 28, h1.color = 0xffffff, h1.leading = -6;
    p.font = "Lato", p.size = 14, p.color = 0xdde8ff;
    sheet->setStyle(".primary", primary);
    sheet->setStyle("h1.minigames", h1);
    sheet->setStyle("p.minigames", p);
    return sheet;
}

// Makes a button in the common green look and adds it to the stage. The returned pointer lets the
// caller set an icon, alignment or enabled state afterwards.
std::shared_ptr<SkinnedButton> skinned(Stage& stage, double x, double y, double w, double h,
                                       const std::string& html) {
    auto b = std::make_shared<SkinnedButton>();
    b->setDefaultSkin(gpu_ui_test::buttonSkin(0x3da745, 0xc6e8c4));
    b->setDownSkin(gpu_ui_test::buttonSkin(0x2a7a30, 0x3da745));
    b->setStyleSheet(menuStyles());
    b->setTextFormat(format("Lobster Two", 20, 0x1c501b));
    b->setLabel(html);
    b->setSize(w, h);
    b->setX(x);
    b->setY(y);
    stage.addChild(b);
    return b;
}

void addButtons(Stage& stage) {
    auto play = skinned(stage, 170, 230, 220, 64,
                        "<span class='primary'>Play</span> <font color='#fedf39'>50</font>");
    // The icon is itself a text field with a glyph from the icon font, sized to its text so that
    // the button can lay it out beside the label.
    auto coin = std::make_shared<TextField>(0, 0, "\uF005", format("FontAwesome", 30, 0xfedf39));
    coin->setAutoSize(AutoSize::BothDirections);
    play->setDefaultIcon(coin);
    play->setGap(8);
    play->setIconOffset({0, 1});
    auto games =
        skinned(stage, 170, 310, 300, 76,
                "<h1 class='minigames'>Pairs</h1><p class='minigames'>Match the cards</p>");
    games->setHorizontalAlign(SkinnedButton::Align::Left);
    games->setPaddingLeft(20);
    auto locked = skinned(stage, 410, 230, 200, 64, "<span class='primary'>Locked</span>");
    // Disabled to bring the faded look into the picture next to the enabled buttons.
    locked->setIsEnabled(false);

    // The plain Button takes ready textures and draws at their size, 120 x 40, so it gets no
    // setSize call. The colours are ARGB with full alpha.
    media::PixelBuffer up(120, 40, 0xff0026b3), down(120, 40, 0xff001a80);
    auto simple = std::make_shared<Button>(Texture::fromPixelBuffer(up), "Simple",
                                           Texture::fromPixelBuffer(down));
    TextFormat centred = format("Lato", 18, 0xffffff, true);
    centred.hAlign = HAlign::Center;
    centred.vAlign = VAlign::Center;
    simple->setTextFormat(centred);
    simple->setX(490);
    simple->setY(330);
    stage.addChild(simple);
}

TEST_F(DemoPicture, FontsEmojiHyphenationAndButtons) {
    addFonts(*stage);
    addEmoji(*stage);
    addHyphenated(*stage);
    addButtons(*stage);
    save("demo.png");
    // The pressed look of the play button.
    stage->handleTouch(1, TouchPhase::Began, 200, 250);
    save("demo-pressed.png");
    stage->handleTouch(1, TouchPhase::Ended, 200, 250);
}

}  // namespace
}  // namespace platform::gpu::ui
