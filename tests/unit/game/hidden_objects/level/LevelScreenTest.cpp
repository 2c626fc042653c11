#include <gtest/gtest.h>

#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "play/PlayFixture.h"

namespace hidden_objects {
namespace {

/// The level screen opened by the router over the content pack the build writes.
struct LevelScreenTest : testing_support::PlayFixture {
    /// The game starts in openLevel, at the screen size the test asks for.
    void SetUp() override {}
    /// resolution: the configuration's texture choice ("hd" ships; "all" follows the screen).
    void openLevel(int width, int height, const std::string& resolution = "hd") {
        auto& screen = platform::runtime::Screen::current();
        screen.width = screen.fullScreenWidth = screen.resolutionX = width;
        screen.height = screen.fullScreenHeight = screen.resolutionY = height;
        startGame();
        Config::getInstance().resolution = resolution;
        // Free play: the difficulty is the chooser's, not the campaign record's.
        Config::getInstance().levelsMapMode = false;
        // No story panel: play starts once the first-run help is passed.
        root()->story_xml = nullptr;
        root()->loadPageByID("game");
        for (int i = 0; i < 300 && !(level() && level()->gamePanel); ++i)
            loop.runFrames(1);
        ASSERT_NE(level(), nullptr);
        ASSERT_NE(level()->gamePanel, nullptr);
        passHelp(*level());
    }
    screens::Game* level() { return dynamic_cast<screens::Game*>(root()->currentScreen.get()); }
};

TEST_F(LevelScreenTest, APhoneReadsTheFirstSceneAtTheSingleFactor) {
    openLevel(480, 800, "all");
    auto& game = *level();
    EXPECT_EQ(game.textureScaleFactor, 1);
    ASSERT_NE(Root::assets->getTextureAtlas("scene0"), nullptr);
    // 480 x 720 at factor 1 is taller than the room above the band: side bands, a mask.
    EXPECT_NEAR(game.zoomAndPanWrapper->minScale, 660.0 / 720, 1e-12);
    EXPECT_TRUE(game.container->clipRect().has_value());
    EXPECT_GT(game.sceneItems_arr.size(), 40u);
    EXPECT_EQ(game.gamePanel->items2guess_arr.size(), 9u);
    ASSERT_NE(game.gamePanel->timeCounter, nullptr);  // "normal" is timed
    EXPECT_EQ(game.gamePanel->timeCounter->repeatCount(), 2400);
}

TEST_F(LevelScreenTest, ATabletReadsTheDoubleFactorAndLeavingReleasesTheLevelsPictures) {
    openLevel(1080, 1920);
    auto& game = *level();
    EXPECT_EQ(game.textureScaleFactor, 2);
    auto bg = game.container->getChildByName("gameBG")->getBounds(game.container.get());
    EXPECT_DOUBLE_EQ(bg.width, 1920);
    EXPECT_DOUBLE_EQ(bg.height, 2880);
    for (auto& item : game.sceneItems_arr) {
        if (item->missingTexture || item->itemType == "foreground")
            continue;
        auto b = item->gfx->getBounds(game.container.get());
        EXPECT_NEAR(b.x, int(item->x * 2), 1) << item->name;
        EXPECT_NEAR(b.y, int(item->y * 2), 1) << item->name;
    }
    root()->loadPageByID("mainMenu");
    loop.runFrames(3);
    EXPECT_EQ(Root::assets->getTextureAtlas("scene0"), nullptr);
    EXPECT_EQ(Root::assets->getTexture("fg0"), nullptr);
    // What "bg0" still names is the level list's thumbnail, not the level's picture.
    auto thumb = Root::assets->getTexture("bg0");
    EXPECT_TRUE(!thumb || thumb->width() == 160);
}

}  // namespace
}  // namespace hidden_objects
