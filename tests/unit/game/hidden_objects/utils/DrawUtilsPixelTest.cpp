/*
 * Draws labels, rules, tinted backgrounds and a flash through the real renderer into an offscreen
 * GL context, then checks single pixels and one reference picture. The fixture sets up fonts and
 * colours, each test adds objects to its stage, and draw() renders that stage and reads the pixels
 * back. Config and ColorScheme are shared static state, so they are set before anything is drawn.
 */
#include <gtest/gtest.h>

#include "fakes/gl/OffscreenGlContext.h"
#include "fakes/gl/PictureCheck.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/ConfigResources.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/fx/FlashFX.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/RunLoop.h"

using hidden_objects::Config;
using hidden_objects::ui::colors::ColorScheme;
using hidden_objects::utils::DrawUtils;
using platform::gpu::Texture;

namespace {

// Two columns of 2 x 2 pixels: left white, right mid grey.
std::shared_ptr<Texture> greyAndWhite() {
    platform::media::PixelBuffer px(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            px.setPixel32(x, y, x < 2 ? 0xffffffff : 0xff808080);
    return Texture::fromPixelBuffer(std::move(px));
}

class DrawUtilsPixels : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is drawn without a
        // context.
        if (!gl.ok())
            GTEST_FAIL() << "no offscreen GL context: " << gl.error();
        Config::resetInstance();
        hidden_objects::ConfigResources::readFonts(Config::getInstance(), HO_TEST_APP_DIR);
        ColorScheme::menu_text_color = 0xFFF4D0;
        ColorScheme::game_hud_text_color = 0xFFFFFF;
        ColorScheme::game_hud_text_shadow_color = 0x202060;
    }
    void TearDown() override { Config::resetInstance(); }

    platform::media::PixelBuffer draw() {
        renderer.render(stage, {0, 0, 160, 120}, true);
        return gl.readPixels();
    }

    // Members are built in this order and destroyed in reverse, so the context exists before the
    // renderer's backend and outlives it.
    fakes::gl::OffscreenGlContext gl{160, 120};
    platform::gpu::Stage stage{160, 120, 0x305070};
    platform::gpu::Renderer renderer{std::make_unique<platform::gpu::GlRenderBackend>()};
};

}  // namespace

// Stage 160 x 120:
//   (0,0)-(160,40)    the grey-and-white texture stretched, tinted orange
//   (0,40)-(80,60)    the same texture untinted
//   (80,40)-(160,42)  a red rule
//   title "Moss" centred in 160 at y 0; shadowed HUD text "Score 42" at (8, 70)
TEST_F(DrawUtilsPixels, LabelsRulesAndBackgrounds) {
    auto tinted =
        DrawUtils::drawTintedTexturedBackground(stage, greyAndWhite(), 0xFF8000, 0, 0, 160, 40);
    auto plain = DrawUtils::drawTintedTexturedBackground(stage, greyAndWhite(), 0, 0, 40, 80, 20);
    DrawUtils::drawLine(stage, 80, 40, 80, 2, 0xFF0000);
    auto title = DrawUtils::createTitleLabel(stage, 0, 0, 160, "Moss", 28);
    auto hud = DrawUtils::createTextLabelwShadow(stage, 8, 70, "Score 42", 20, 1, 2);

    auto p = draw();
    // Both samples at x 5 fall in the white half of the texture: 5 of 160 is texel column 0, and 5
    // of 80 is column 0 too. White times the tint gives the tint itself.
    EXPECT_EQ(p.getPixel32(5, 35) & 0xFFFFFF, 0xFF8000u);  // white times orange
    EXPECT_EQ(p.getPixel32(5, 55) & 0xFFFFFF, 0xFFFFFFu);  // tint 0 keeps the texture's colours
    EXPECT_EQ(p.getPixel32(100, 41) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(p.getPixel32(150, 110) & 0xFFFFFF, 0x305070u);
    EXPECT_GT(title->height(), 20);
    EXPECT_DOUBLE_EQ(title->width(), 160);
    EXPECT_TRUE(fakes::gl::matchesReference(p, "hidden_objects/draw_utils_labels", 12));
}

TEST_F(DrawUtilsPixels, AFlashStartsWhiteAndFadesBackToTheObjectsColours) {
    platform::runtime::RunLoop loop(std::make_shared<platform::runtime::VirtualClock>());
    auto rule = DrawUtils::drawLine(stage, 20, 20, 40, 40, 0xC02020);
    hidden_objects::utils::fx::FlashFX::create(rule, 0.5, 1);
    // The rule covers (20,20) to (60,60), so (40,40) is its centre. The flash lasts 0.5 s, and the
    // 600 ms run below goes past its end.
    EXPECT_EQ(draw().getPixel32(40, 40) & 0xFFFFFF, 0xFFFFFFu);
    loop.runFor(600);
    EXPECT_EQ(draw().getPixel32(40, 40) & 0xFFFFFF, 0xC02020u);
}
