/*
 * Runs one set of press rules against two button classes and then checks the plain button's
 * textures and text. Factory functions wrap a button in a Pressable, which hides the differences
 * in enabling it and in reading its pressed look. The parameterized fixture puts that button on a
 * stage, counts TRIGGERED events and replays lists of Steps as touches. The steps check the
 * pressed look along the way, and the test compares the count at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../text/AppFonts.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/ui/Button.h"
#include "platform/gpu/ui/SkinnedButton.h"

// Press rules shared by both buttons. The button stands at (10, 10), 100 x 40, on a
// 200 x 200 stage:
//
//   (10,10) +-----------+
//           |   IN      |        OUT = (150, 150)
//           +-----------+ (110,50)

namespace platform::gpu::ui {
namespace {

std::shared_ptr<Texture> solid(int w, int h, uint32_t argb) {
    return Texture::fromPixelBuffer(media::PixelBuffer(w, h, argb));
}

// What the shared tests need from a button. The closures hold what they use themselves, so they
// can still be called after object has been reset; setEnabled also shares ownership of the button.
struct Pressable {
    std::shared_ptr<DisplayObjectContainer> object;
    std::function<void(bool)> setEnabled;
    std::function<bool()> showsPressed;
};

Pressable simpleButton() {
    auto up = solid(100, 40, 0xff0000ff), down = solid(100, 40, 0xff00ff00);
    auto b = std::make_shared<Button>(up, "Go", down);
    // The button nests its image two levels down: child 0 is the contents container, whose child 0
    // is the image. The pressed look is read by comparing that image's texture with the down
    // texture by pointer.
    auto* contents = dynamic_cast<DisplayObjectContainer*>(b->getChildAt(0));
    auto* image = dynamic_cast<Image*>(contents->getChildAt(0));
    return {b, [b](bool on) { b->setEnabled(on); },
            [image, down] { return image->texture() == down; }};
}

Pressable skinnedButton() {
    auto b = std::make_shared<SkinnedButton>();
    b->setDefaultSkin(std::make_shared<Image>(solid(10, 10, 0xff0000ff)));
    auto down = std::make_shared<Image>(solid(10, 10, 0xff00ff00));
    // This button keeps separate skin objects, so the pressed look is read from the down skin's
    // visibility and not from a texture swap.
    b->setDownSkin(down);
    b->setSize(100, 40);
    b->setLabel("Go");
    return {b, [b](bool on) { b->setIsEnabled(on); }, [down] { return down->visible(); }};
}

// The In steps use (50, 30) and (60, 30), both inside the button. The Out steps use (150, 150),
// which is 40 right of its right edge and 100 below its bottom edge.
enum Step { DownIn, DownOut, MoveIn, MoveOut, UpIn, UpOut, Disable };

struct Case {
    const char* name;
    std::vector<Step> steps;
    int triggered;
};

class ButtonPressTest : public gpu_text_test::AppFontsTest,
                        public testing::WithParamInterface<Pressable (*)()> {
protected:
    void SetUp() override {
        // The parameter is a factory, not a button, so a fresh button is built for each test and
        // no state leaks between them.
        button = GetParam()();
        button.object->setX(10);
        button.object->setY(10);
        stage->addChild(button.object);
        // The same event constant serves the skinned button too, so both classes must dispatch the
        // type that Button names.
        button.object->addEventListener(Button::TRIGGERED, [this](events::Event&) { ++count; });
    }
    void run(const std::vector<Step>& steps) {
        for (Step s : steps) {
            switch (s) {
                case DownIn:
                    stage->handleTouch(1, TouchPhase::Began, 50, 30);
                    // A disabled button must not show as pressed, so the expected look follows the
                    // fixture's own enabled flag.
                    EXPECT_EQ(button.showsPressed(), enabled);
                    break;
                case DownOut:
                    stage->handleTouch(1, TouchPhase::Began, 150, 150);
                    break;
                case MoveIn:
                    stage->handleTouch(1, TouchPhase::Moved, 60, 30);
                    break;
                case MoveOut:
                    stage->handleTouch(1, TouchPhase::Moved, 150, 150);
                    EXPECT_FALSE(button.showsPressed());
                    break;
                case UpIn:
                    stage->handleTouch(1, TouchPhase::Ended, 60, 30);
                    EXPECT_FALSE(button.showsPressed());
                    break;
                case UpOut:
                    stage->handleTouch(1, TouchPhase::Ended, 150, 150);
                    break;
                case Disable:
                    // Kept in step with the button by hand, because a later DownIn reads this flag
                    // for its expectation.
                    enabled = false;
                    button.setEnabled(false);
                    break;
            }
        }
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
    Pressable button;
    int count = 0;
    bool enabled = true;
};

TEST_P(ButtonPressTest, TriggersOnAPressReleasedOverIt) {
    const Case cases[] = {
        {"press and release over", {DownIn, UpIn}, 1},
        {"two presses", {DownIn, UpIn, DownIn, UpIn}, 2},
        {"release outside", {DownIn, MoveOut, UpOut}, 0},
        {"out and back in", {DownIn, MoveOut, MoveIn, UpIn}, 1},
        {"began outside", {DownOut, MoveIn, UpIn}, 0},
        {"disabled", {Disable, DownIn, UpIn}, 0},
        {"disabled while down", {DownIn, Disable, UpIn}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button, so the count and the enabled state left by the case before
        // must be reset first. Without this, the last case would start with a disabled button.
        count = 0;
        enabled = true;
        button.setEnabled(true);
        run(c.steps);
        EXPECT_EQ(count, c.triggered);
    }
}

TEST_P(ButtonPressTest, DisabledShowsAtHalfOpacity) {
    // The fade belongs on the contents child; the button's own alpha stays 1 and remains free for
    // its owner to set.
    auto* contents = button.object->getChildAt(0);
    button.setEnabled(false);
    EXPECT_DOUBLE_EQ(contents->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(button.object->alpha(), 1);
    button.setEnabled(true);
    EXPECT_DOUBLE_EQ(contents->alpha(), 1);
}

TEST_P(ButtonPressTest, AHandlerMayRemoveTheButton) {
    // Drops the fixture's reference while the event is still being dispatched. After UpIn, run()
    // calls only showsPressed, which does not go through button.object, so the null pointer is not
    // touched.
    button.object->addEventListener(Button::TRIGGERED, [this](events::Event&) {
        button.object->removeFromParent(true);
        button.object.reset();
    });
    run({DownIn, UpIn});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(stage->numChildren(), 0);
}

// Runs each TEST_P once per factory: 3 tests x 2 buttons = 6.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonPressTest, testing::Values(&simpleButton, &skinnedButton));

TEST(Button, SwapsTexturesAndCarriesText) {
    auto up = solid(80, 30, 0xff0000ff), down = solid(80, 30, 0xff00ff00);
    auto stage = std::make_shared<Stage>(200, 200);
    auto button = std::make_shared<Button>(up);
    stage->addChild(button);
    EXPECT_EQ(button->className(), "platform.gpu.ui.Button");
    EXPECT_EQ(button->text(), "");
    EXPECT_DOUBLE_EQ(button->width(), 80);
    // Without a down state the up state stays while pressed.
    stage->handleTouch(1, TouchPhase::Began, 10, 10);
    auto* image = dynamic_cast<Image*>(
        dynamic_cast<DisplayObjectContainer*>(button->getChildAt(0))->getChildAt(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->texture(), up);
    // The touch is still held here, so a new down state has to appear at once and not only at the
    // next press.
    button->setDownState(down);
    EXPECT_EQ(image->texture(), down);
    stage->handleTouch(1, TouchPhase::Ended, 10, 10);
    EXPECT_EQ(image->texture(), up);
    auto bigger = solid(120, 50, 0xffffffff);
    // The button takes its size from the up texture, so the width goes from 80 to 120.
    button->setUpState(bigger);
    EXPECT_DOUBLE_EQ(button->width(), 120);
    button->setText("OK");
    EXPECT_EQ(button->text(), "OK");
}

}  // namespace
}  // namespace platform::gpu::ui
