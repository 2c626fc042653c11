/*
 * Renders small 160 x 96 scenes through the real GL backend and checks the pixels read back. One
 * test puts a classic layer over a GPU quad and moves a classic object between two frames; the
 * other draws skinned buttons at rest and with a touch held. Chosen pixels are compared with
 * worked-out colours, and matchesReference() compares whole frames with named references. draw()
 * renders the current stage, so a change shows only in a frame drawn after it.
 */
#include <gtest/gtest.h>

#include "../text/AppFonts.h"
#include "Skins.h"
#include "fakes/gl/OffscreenGlContext.h"
#include "fakes/gl/PictureCheck.h"
#include "platform/classic/ShapeNode.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/gpu/ui/ClassicLayer.h"
#include "platform/gpu/ui/SkinnedButton.h"

namespace platform::gpu::ui {
namespace {

using fakes::gl::matchesReference;

class UiPixelTest : public gpu_text_test::AppFontsTest {
protected:
    void SetUp() override {
        if (!gl.ok())
            GTEST_FAIL() << "no offscreen GL context: " << gl.error();
    }
    media::PixelBuffer draw() {
        renderer.render(*stage, {0, 0, 160, 96}, true);
        return gl.readPixels();
    }

    fakes::gl::OffscreenGlContext gl{160, 96};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(160, 96, 0x202020);
    Renderer renderer{std::make_unique<GlRenderBackend>()};
};

// A blue GPU quad over the left half; the classic layer on top holds a red square across
// its edge and a half-transparent white bar.
TEST_F(UiPixelTest, TheClassicStageIsCompositedAboveTheGpuTree) {
    auto quad = std::make_shared<Quad>(80, 96, 0x0000ff);
    stage->addChild(quad);
    auto classicStage = classic::Stage::create(160, 96);
    auto square = std::make_shared<classic::ShapeNode>();
    square->drawing().beginFill(0xff0000);
    // Spans x 60 to 100 across the quad's edge at 80, so x = 70 tests red over the blue quad and x
    // = 90 red over the stage colour.
    square->drawing().drawRect(60, 20, 40, 40);
    auto bar = std::make_shared<classic::ShapeNode>();
    bar->drawing().beginFill(0xffffff, 0.5);
    // Half white over pure blue keeps blue at 255 and lifts red to 0.5 * 255 = 127.5; the checks
    // below allow 2 for rounding.
    bar->drawing().drawRect(0, 70, 160, 10);
    classicStage->addChild(square);
    classicStage->addChild(bar);
    stage->addChild(std::make_shared<ClassicLayer>(classicStage));

    auto p = draw();
    EXPECT_EQ(p.getPixel32(10, 10), 0xff0000ffu);   // the GPU quad alone
    EXPECT_EQ(p.getPixel32(150, 10), 0xff202020u);  // the stage colour
    EXPECT_EQ(p.getPixel32(70, 30), 0xffff0000u);   // classic over GPU
    EXPECT_EQ(p.getPixel32(90, 30), 0xffff0000u);
    uint32_t overBlue = p.getPixel32(10, 75);
    EXPECT_NEAR(int(overBlue & 0xff), 255, 2);
    EXPECT_NEAR(int((overBlue >> 16) & 0xff), 128, 2);
    EXPECT_TRUE(matchesReference(p, "gpu/ui/classic-over-gpu"));

    // Moved, the square's rows are uploaded again and nothing else.
    square->setX(20);
    auto moved = draw();
    // The shape moved by 20, so its square now covers x 80 to 120: blue shows again at 70 and red
    // appears at 110. The bar in rows 70 to 79 must come out exactly as before.
    EXPECT_EQ(moved.getPixel32(70, 30), 0xff0000ffu);
    EXPECT_EQ(moved.getPixel32(110, 30), 0xffff0000u);
    EXPECT_EQ(moved.getPixel32(10, 75), overBlue);
}

TEST_F(UiPixelTest, SkinnedButtonWithAnHtmlLabel) {
    auto sheet = std::make_shared<classic::text::StyleTable>();
    classic::text::TextStylePatch regular;
    // Sets only size and colour; the font and italics come from the button's text format.
    regular.size = 22;
    regular.color = 0xffffff;
    sheet->setStyle(".regular", regular);
    auto button = std::make_shared<SkinnedButton>();
    button->setDefaultSkin(gpu_ui_test::buttonSkin(0x3da745, 0xc6e8c4));
    button->setDownSkin(gpu_ui_test::buttonSkin(0x2a7a30, 0x3da745));
    text::TextFormat format;
    format.font = "Lobster Two";
    format.italic = true;
    format.size = 16;
    format.color = 0x1c501b;
    button->setTextFormat(format);
    button->setStyleSheet(sheet);
    button->setLabel("<span class='regular'>Play</span> <font color='#fedf39'>50</font>");
    button->setSize(140, 44);
    button->setX(10);
    button->setY(6);
    // Stays disabled and is not touched; it has neither a label nor a down skin, so it shows the
    // bare skin in its disabled look.
    auto pressed = std::make_shared<SkinnedButton>();
    pressed->setDefaultSkin(gpu_ui_test::buttonSkin(0x3da745, 0xc6e8c4));
    pressed->setSize(140, 30);
    pressed->setX(10);
    // The first button ends at y = 6 + 44 = 50, so the two do not overlap.
    pressed->setY(58);
    pressed->setIsEnabled(false);
    stage->addChild(button);
    stage->addChild(pressed);

    // The single-pixel check compares only the green channel, with 0xa7 taken from the face colour
    // 0x3da745.
    auto p = draw();
    // The stretched rim keeps its colour along the edges; the face stays green.
    EXPECT_NEAR(int((p.getPixel32(80, 40) >> 8) & 0xff), 0xa7, 30);
    EXPECT_TRUE(matchesReference(p, "gpu/ui/skinned-button"));
    // (30, 20) is inside the first button, which covers x 10 to 150 and y 6 to 50. The frame must
    // be drawn before the touch ends, or the down skin would be gone.
    stage->handleTouch(1, TouchPhase::Began, 30, 20);
    EXPECT_TRUE(matchesReference(draw(), "gpu/ui/skinned-button-down"));
    stage->handleTouch(1, TouchPhase::Ended, 30, 20);
}

}  // namespace
}  // namespace platform::gpu::ui
