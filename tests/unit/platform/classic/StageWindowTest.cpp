#include "platform/classic/StageWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "ClassicFixture.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/ShapeNode.h"

using namespace platform;
using classic::StageWindow;

namespace {

class StageWindowTest : public classic_test::ClassicTest {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // In the app the main window keeps the video system (and the GL library under the
        // window surfaces) up for the whole run. Held here the same way, the library is still
        // loaded at exit, where the leak checker names its allocations and suppresses them.
        static const bool videoHeld =
            SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        ASSERT_TRUE(videoHeld) << SDL_GetError();
        runtime::UtilityWindow::setAllowed(true);
    }
    void TearDown() override { runtime::UtilityWindow::setAllowed(false); }

    void mouse(Uint32 type, uint32_t windowId, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    runtime::RunLoop loop{std::make_shared<runtime::VirtualClock>(0.0)};
};

TEST_F(StageWindowTest, AHeadlessRunHasNone) {
    runtime::UtilityWindow::setAllowed(false);
    EXPECT_FALSE(StageWindow::open("console", 200, 150));
}

TEST_F(StageWindowTest, ShowsItsOwnStageAndTakesItsOwnClicks) {
    auto console = StageWindow::open("console", 200, 150);
    ASSERT_TRUE(console);
    EXPECT_EQ(console->stage()->stageWidth(), 200);
    auto button = std::make_shared<classic::ShapeNode>();
    button->drawing().beginFill(0x1c501b);
    button->drawing().drawRect(0, 0, 50, 40);
    button->setPosition(10, 100);
    auto root = std::make_shared<classic::Group>();
    root->addChild(button);
    int clicks = 0;
    auto h =
        root->addEventListener(classic::mouse_events::CLICK, [&](events::Event&) { ++clicks; });
    console->stage()->addChild(root);
    loop.runFrames(1);
    const auto& shown = console->window().shown();
    EXPECT_EQ(shown.getPixel32(20, 110), 0xff1c501bu);
    EXPECT_EQ(shown.getPixel32(150, 20), 0xffffffffu);  // empty stage over white

    mouse(SDL_MOUSEBUTTONDOWN, console->window().id() + 100, 20, 110);  // another window's
    mouse(SDL_MOUSEBUTTONUP, console->window().id() + 100, 20, 110);
    EXPECT_EQ(clicks, 0);
    mouse(SDL_MOUSEBUTTONDOWN, console->window().id(), 20, 110);
    mouse(SDL_MOUSEBUTTONUP, console->window().id(), 20, 110);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
