#include "host/qmgamewrapper/gamehost/HostDisplay.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::gamehost {
namespace {

namespace gpu = platform::gpu;

// The game puts its root on its display's stage after the host's stage has moved there; host
// panels (the advert box, the more-games page) must still lie above it.
TEST(HostDisplayTest, TheHostsStageStaysAboveWhatTheGameAddsLater) {
    auto clock = std::make_shared<platform::runtime::VirtualClock>(0.0);
    platform::runtime::RunLoop loop{clock};
    HostDisplay display{400, 300, 0};
    gpu::GpuRuntime game{[] { return std::make_shared<gpu::Sprite>(); },
                         {0, 0, 400, 300},
                         400,
                         300,
                         std::make_unique<gpu::NullRenderBackend>()};
    display.showOn(game);
    auto& stage = game.stage();
    const auto layerIndex = [&] {
        for (int i = 0; i < stage.numChildren(); ++i)
            if (stage.getChildAt(i)->className() == "platform.gpu.ui.ClassicLayer")
                return i;
        return -1;
    };
    auto root = std::make_shared<gpu::Sprite>();
    stage.addChild(root);
    EXPECT_EQ(layerIndex(), stage.numChildren() - 1);
    root->addChild(std::make_shared<gpu::Sprite>());
    stage.addChildAt(std::make_shared<gpu::Sprite>(), 0);
    EXPECT_EQ(layerIndex(), stage.numChildren() - 1);
    display.showAlone();
    EXPECT_EQ(layerIndex(), -1);
    stage.addChild(std::make_shared<gpu::Sprite>());
    EXPECT_EQ(layerIndex(), -1);
}

TEST(HostDisplayTest, TheHostsPanelsStayAboveTheGamesRootWhenItComesLater) {
    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>(0.0)};
    HostDisplay display(1024, 600, 0);
    gpu::GpuRuntime game([] { return std::make_shared<gpu::Sprite>(); }, {0, 0, 1024, 600}, 1024,
                         600, std::make_unique<gpu::NullRenderBackend>());
    game.start();
    display.showOn(game);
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
