/*
 * Checks how a classic display tree lives inside a GPU stage through ClassicLayer. Touches enter
 * at the GPU stage; those that hit a classic object become mouse events in the classic tree, and
 * the others fall through to the quad below. The fixture records both sides, as a string of
 * classic event names and a count of GPU touches, so a test can tell who got the input. Other
 * tests cover keyboard focus and the reuse of the layer's texture when the classic tree is
 * redrawn.
 */
#include "platform/gpu/ui/ClassicLayer.h"

#include <gtest/gtest.h>

#include "../text/AppFonts.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/texture/TextureSource.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/runtime/TextInput.h"

// A 200 x 200 GPU stage covered by a quad, with the classic layer on top. The classic
// stage holds a panel at (20, 20), 60 x 40, that takes the mouse:
//
//   (20,20) +--------+
//           | PANEL  |          (150, 150): nothing classic, the quad below
//           +--------+ (80,60)

namespace platform::gpu::ui {
namespace {

class ClassicLayerTest : public gpu_text_test::AppFontsTest {
protected:
    void SetUp() override {
        auto shape = std::make_shared<classic::ShapeNode>();
        shape->drawing().beginFill(0xff0000);
        shape->drawing().drawRect(0, 0, 60, 40);
        panel->addChild(shape);
        panel->setPosition(20, 20);
        classicStage->addChild(panel);
        // Just these three types are recorded, each followed by a space, so expected strings end
        // in a space. A mouse up would not show up in the log.
        for (const char* type : {classic::mouse_events::MOUSE_DOWN, classic::mouse_events::CLICK,
                                 classic::mouse_events::MOUSE_OUT})
            panel->addEventListener(type,
                                    [this](events::Event& e) { classicEvents += e.type() + " "; });
        quad->addEventListener(TouchEvent::TOUCH, [this](events::Event&) { ++gpuTouches; });
        // The layer is added after the quad and so lies above it; in the other order the full-size
        // quad would take the touches first.
        stage->addChild(quad);
        stage->addChild(layer);
    }
    // Sends two phases, so a tap that reaches the quad counts as 2 touches.
    void tap(double x, double y) {
        stage->handleTouch(1, TouchPhase::Began, x, y);
        stage->handleTouch(1, TouchPhase::Ended, x, y);
    }

    std::shared_ptr<classic::Stage> classicStage = classic::Stage::create(200, 200);
    std::shared_ptr<classic::Group> panel = std::make_shared<classic::Group>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(200, 200);
    std::shared_ptr<ClassicLayer> layer = std::make_shared<ClassicLayer>(classicStage);
    std::string classicEvents;
    int gpuTouches = 0;
};

TEST_F(ClassicLayerTest, ATapOnAClassicObjectStaysInTheClassicTree) {
    EXPECT_EQ(layer->className(), "platform.gpu.ui.ClassicLayer");
    tap(50, 40);
    EXPECT_EQ(classicEvents, "mouseDown click ");
    EXPECT_EQ(gpuTouches, 0);
}

TEST_F(ClassicLayerTest, TypingGoesToTheFocusedInputField) {
    auto field = std::make_shared<classic::TextBox>();
    field->setSize(60, 30);
    field->setPosition(100, 20);
    field->setInput(true);
    field->setText("Pl");
    classicStage->addChild(field);
    // Text typed while nothing has the focus must be dropped, not kept for the field that is
    // focused next.
    runtime::TextInput::instance().type("ayer");
    EXPECT_EQ(field->text(), "Pl");  // not focused yet
    tap(120, 30);
    runtime::TextInput::instance().type("ayer");
    // "Pl" + "ayer" gives "Player", and the backspace takes off the last letter.
    runtime::TextInput::instance().backspace();
    EXPECT_EQ(field->text(), "Playe");
    tap(50, 40);  // the panel takes the focus away
    runtime::TextInput::instance().type("x");
    EXPECT_EQ(field->text(), "Playe");
}

TEST_F(ClassicLayerTest, ATapElsewhereReachesTheGpuTree) {
    tap(150, 150);
    EXPECT_EQ(classicEvents, "");
    EXPECT_EQ(gpuTouches, 2);
    // A hidden or untouchable layer lets everything through.
    gpuTouches = 0;
    layer->setTouchable(false);
    tap(50, 40);
    EXPECT_EQ(gpuTouches, 2);
    EXPECT_EQ(classicEvents, "");
}

TEST_F(ClassicLayerTest, APressDraggedOffTheClassicObjectEndsThereWithoutAClick) {
    stage->handleTouch(1, TouchPhase::Began, 50, 40);
    // (150, 150) has only the quad under it, but the touch began on a classic object and stays
    // with the classic tree until it ends, hence 0 GPU touches.
    stage->handleTouch(1, TouchPhase::Moved, 150, 150);
    stage->handleTouch(1, TouchPhase::Ended, 150, 150);
    EXPECT_EQ(classicEvents, "mouseDown mouseOut ");
    EXPECT_EQ(gpuTouches, 0);
}

TEST_F(ClassicLayerTest, APointerLeavingForTheGpuTreeLeavesTheClassicObject) {
    stage->handleTouch(0, TouchPhase::Hover, 50, 40);
    EXPECT_EQ(classicStage->hovered().get(), panel.get());
    // The classic tree gets no position of its own here, so the layer has to clear the hovered
    // object when the pointer moves on to the quad.
    stage->handleTouch(0, TouchPhase::Hover, 150, 150);
    EXPECT_EQ(classicEvents, "mouseOut ");
}

TEST_F(ClassicLayerTest, RedrawsOnlyAfterTheClassicTreeChanged) {
    // Counted relative to a starting value, because other textures may be alive already.
    const int before = TextureSource::liveCount();
    EXPECT_EQ(renderAlone(*layer), 1u);
    auto first = layer->texture();
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->width(), 200);
    renderAlone(*layer);
    EXPECT_EQ(layer->texture(), first);

    // Cleared first, so that the flag seen after advanceTime comes from that call alone.
    stage->clearRequiresRedraw();
    stage->advanceTime(0.016);
    EXPECT_FALSE(stage->requiresRedraw());
    // Moves the panel sideways only, from x = 20 to 30. It still covers rows 20 to 59, so the
    // changed range starts at 20 and has 40 rows.
    panel->setX(30);
    stage->advanceTime(0.016);
    EXPECT_TRUE(stage->requiresRedraw());
    renderAlone(*layer);
    // The same texture takes the rows that changed, for the GL to upload alone.
    EXPECT_EQ(layer->texture(), first);
    EXPECT_EQ(first->source()->changedRows().first, 20);
    EXPECT_EQ(first->source()->changedRows().count, 40);
    // Gives up the test's own reference; otherwise the texture would outlive dispose() and the
    // last count would be one too high.
    first.reset();
    EXPECT_EQ(TextureSource::liveCount(), before + 1);
    layer->dispose();
    EXPECT_EQ(TextureSource::liveCount(), before);
}

}  // namespace
}  // namespace platform::gpu::ui
