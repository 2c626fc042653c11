#include "host/qmgamewrapper/gamehost/HostDisplay.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/classic/Group.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/ShapeNode.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::gamehost {
namespace {

namespace gpu = platform::gpu;

// A landscape window of 1024 x 600 with a portrait game in its middle column (view port
// x 336, 351 x 600): the host's panels lie over the whole window, above everything the game
// puts on its stage, also a root it makes later; a tap on a host panel stays with the host,
// and a tap elsewhere reaches the game at its own stage's point.
class HostDisplayTest : public ::testing::Test {
protected:
    HostDisplayTest() {
        auto shape = std::make_shared<platform::classic::ShapeNode>();
        shape->drawing().beginFill(0xff0000);
        shape->drawing().drawRect(0, 0, 300, 250);
        panel->addChild(shape);
        panel->setPosition(18, 175);
        display.stage()->addChild(panel);
        panel->addEventListener(platform::classic::mouse_events::CLICK,
                                [this](platform::events::Event&) { ++hostClicks; });
    }
    void tap(double x, double y) {
        auto& input = platform::runtime::Input::instance();
        input.push({platform::runtime::PointerEvent::Kind::Down, 1, x, y});
        input.push({platform::runtime::PointerEvent::Kind::Up, 1, x, y});
        input.deliver();
    }

    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>(0.0)};
    gpu::GpuRuntime game{[] { return std::make_shared<gpu::Quad>(351, 600); },
                         {336, 0, 351, 600},
                         351,
                         600,
                         std::make_unique<gpu::NullRenderBackend>()};
    // After the game's display: a host shown on it goes first, as the host unloads a game.
    HostDisplay display{1024, 600, 0};
    std::shared_ptr<platform::classic::Group> panel = std::make_shared<platform::classic::Group>();
    int hostClicks = 0;
};

TEST_F(HostDisplayTest, TheHostsPanelsLieOverTheWholeWindowAboveTheGame) {
    game.start();
    display.showOn(game);
    loop.runTurn();
    ASSERT_TRUE(game.root());
    auto& stage = game.stage();
    game.stage().addChild(std::make_shared<gpu::Sprite>());
    for (int i = 0; i < stage.numChildren(); ++i)
        EXPECT_NE(stage.getChildAt(i)->className(), "platform.gpu.ui.ClassicLayer");
    const auto window = display.gameToHost({0, 0});
    EXPECT_DOUBLE_EQ(window.x, 336);
    EXPECT_DOUBLE_EQ(window.y, 0);

    std::vector<gpu::Point> gameTouches;
    game.root()->addEventListener(gpu::TouchEvent::TOUCH, [&](platform::events::Event& e) {
        auto& touch = static_cast<gpu::TouchEvent&>(e);
        for (const auto& t : touch.touches())
            if (t.phase == gpu::TouchPhase::Began)
                gameTouches.push_back(t.getLocation(stage));
    });
    tap(100, 300);  // the host's panel in the band left of the game
    EXPECT_EQ(hostClicks, 1);
    EXPECT_TRUE(gameTouches.empty());
    tap(500, 300);  // the game, 164 points from its stage's left edge
    EXPECT_EQ(hostClicks, 1);
    ASSERT_EQ(gameTouches.size(), 1u);
    EXPECT_DOUBLE_EQ(gameTouches[0].x, 164);
    EXPECT_DOUBLE_EQ(gameTouches[0].y, 300);

    display.showAlone();
    EXPECT_DOUBLE_EQ(display.gameToHost({10, 20}).x, 10);
}

}  // namespace
}  // namespace qmgamewrapper::gamehost
