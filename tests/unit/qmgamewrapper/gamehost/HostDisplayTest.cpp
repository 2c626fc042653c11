/*
 * Checks the stacking order on a game's stage when the host display is attached before the game
 * has a root: once the loop has run a turn, the root must be at index 0 and the host's layer above
 * it at index 1.
 */
#include "qmgamewrapper/gamehost/HostDisplay.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/render/NullRenderBackend.h"

namespace qmgamewrapper::gamehost {
namespace {

using platform::gpu::GpuRuntime;

TEST(HostDisplayTest, TheHostsPanelsStayAboveTheGamesRootWhenItComesLater) {
    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>(0.0)};
    HostDisplay display(1024, 600, 0);
    GpuRuntime game([] { return std::make_shared<platform::gpu::Sprite>(); }, {0, 0, 1024, 600},
                    1024, 600, std::make_unique<platform::gpu::NullRenderBackend>());
    game.start();
    display.showOn(game);
    // Starting the game does not yet give it a root; this proves showOn ran first, which is the
    // order under test.
    EXPECT_FALSE(game.root());
    loop.runTurn();
    ASSERT_TRUE(game.root());
    auto& stage = game.stage();
    ASSERT_EQ(stage.numChildren(), 2);
    EXPECT_EQ(stage.getChildAt(0), game.root());
    EXPECT_EQ(stage.getChildAt(1)->className(), "platform.gpu.ui.ClassicLayer");
    display.showAlone();
}

}  // namespace
}  // namespace qmgamewrapper::gamehost
