/*
 * Plays the match-3 mini game through the real screens: from the chooser into the game, on to the
 * result pop-up, and from there to another round or back to the menu. The helpers look up the
 * current game and pop-up from the root at each call, because playing again replaces the game
 * object. The tests then check score, coin balance, frame rate and the list of loaded levels, all
 * of which outlast a single game.
 */
#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "game/hidden_objects/minigames/MiniGameWrapper.h"
#include "game/hidden_objects/minigames/RoundOverPopUp.h"
#include "game/hidden_objects/minigames/match3/Match3Game.h"
#include "game/hidden_objects/minigames/match3/Match3PlayField.h"
#include "game/hidden_objects/screens/MiniGames.h"
#include "game/hidden_objects/ui/LevelsLoader.h"
#include "game/hidden_objects/ui/coins/CoinCounter.h"
#include "platform/gpu/text/TextField.h"

namespace hidden_objects::minigames::match3 {
namespace {

struct Match3GameTest : testing_support::UiFixture {
    // The boards want real draws: a constant source never settles a start board.
    void SetUp() override {
        // The base set-up has to come first, so that the random source chosen here is the one left
        // in force. The fixed seed makes the boards repeatable.
        UiFixture::SetUp();
        platform::runtime::Random::setSource(nullptr);
        platform::runtime::Random::seed(21);
    }
    // The flag is static and the points-mode test turns it off, so it is put back for the tests
    // that follow.
    ~Match3GameTest() override { Engine::isFreeGame = true; }

    /// Mini Games, then its "Match 3" choice, as a player taps them.
    Match3Game& open() {
        root()->loadPageByID("minigames");
        // The chooser's buttons slide in.
        loop.runFor(1500);
        auto& chooser = current<screens::MiniGames>();
        auto* choice = chooser.content()->getChildByName("match3");
        EXPECT_NE(choice, nullptr);
        tap(*choice);
        // The choice waits for its button's flash and the buttons sliding out.
        for (int i = 0; i < 300 && !game(); ++i)
            loop.runFrames(1);
        return *game();
    }
    // Gives null while another screen is showing, which open() uses to wait for the game to
    // appear.
    Match3Game* game() {
        auto* host = dynamic_cast<MiniGameWrapper*>(root()->currentScreen.get());
        return host ? dynamic_cast<Match3Game*>(host->game()) : nullptr;
    }
    // The pop-up is a named child of the game, so this is null until the game has ended.
    RoundOverPopUp* popup() {
        auto* g = game();
        return g ? dynamic_cast<RoundOverPopUp*>(g->getChildByName("RoundOverPopUp")) : nullptr;
    }
    std::string scoreText() {
        auto* text = dynamic_cast<platform::gpu::text::TextField*>(
            popup()->content()->getChildByName("scoreText"));
        return text ? text->text() : "";
    }
    // Needs an open pop-up. It waits a second before the tap and runs three frames after it for
    // the screen to change. The assertion leaves this helper but not the calling test, so callers
    // check the outcome themselves.
    void choose(const std::string& button) {
        loop.runFor(1000);
        auto* b = popup()->content()->getChildByName(button);
        ASSERT_NE(b, nullptr) << button;
        tap(*b);
        loop.runFrames(3);
    }
};

TEST_F(Match3GameTest, TheTitleTakesTheScreenTitleSize) {
    // Must be set before open(), since the title is sized when the game is built.
    Config::getInstance().overlayScreenTitle = 1.5;
    auto& g = open();
    const platform::gpu::text::TextField* title = nullptr;
    for (int i = 0; i < g.numChildren(); ++i)
        if (auto* t = dynamic_cast<platform::gpu::text::TextField*>(g.getChildAt(i));
            t && t->text() == "Match 3")
            title = t;
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->format().size, 42 * Engine::SCALE * 1.5);
}

TEST_F(Match3GameTest, OpensFromTheChooserAtSixtyFramesAndLeavesCleanly) {
    const double before = loop.frameRate();
    // A rate other than 60 shows both that the game raises it and that leaving restores the
    // earlier value, not a fixed one.
    loop.setFrameRate(30);
    // An entry someone else put on the shared clock.
    bool outsideCalled = false;
    // Due after 20 seconds, long after the game is closed. It still has to fire, so the game may
    // clear its own clock entries but not the whole clock.
    clock().delayedCall([&] { outsideCalled = true; }, 20);
    auto& g = open();
    EXPECT_EQ(loop.frameRate(), 60);
    ASSERT_NE(g.playfield, nullptr);
    EXPECT_EQ(g.playfield->state(), Match3PlayField::STATE_INIT);
    loop.runFor(1500);
    EXPECT_NE(g.getChildByName("background"), nullptr);
    EXPECT_FALSE(ui::LevelsLoader::levelsLoaded.empty());
    tap(*g.getChildByName("closeBtn"));
    loop.runFrames(3);
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
    EXPECT_EQ(loop.frameRate(), 30);
    EXPECT_TRUE(ui::LevelsLoader::levelsLoaded.empty());
    loop.runFor(20000);
    EXPECT_TRUE(outsideCalled);
    loop.setFrameRate(before);
}

TEST_F(Match3GameTest, CoinModePaysTheLandedCoinsAndKeepsTheBestScore) {
    const int32_t balance = Root::numTokens();
    auto& g = open();
    g.addPoints(4);
    EXPECT_EQ(g.score, 4);
    // Ending the game is what pays: the 4 points go to the running balance and to the stored one.
    g.gameover();
    loop.runFrames(2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_NE(scoreText().find("Score: 4"), std::string::npos);
    EXPECT_NE(scoreText().find("New Highscore!"), std::string::npos);
    EXPECT_EQ(Root::numTokens(), balance + 4);
    EXPECT_EQ(LocalStorage::getInstance(Root::GAME_ID).numTokens, balance + 4);
    // Coins landing after the result count on the board only.
    g.addPoints(1);
    EXPECT_EQ(Root::numTokens(), balance + 4);

    choose("playAgain");
    auto* second = game();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, &g);
    EXPECT_EQ(second->score, 0);
    second->addPoints(4);
    second->gameover();
    loop.runFrames(2);
    // The second score of 4 equals the best and does not beat it, so the text names the best score
    // and not a new one.
    EXPECT_NE(scoreText().find("Your Best Score: 4"), std::string::npos);
    choose("backToMenu");
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
}

TEST_F(Match3GameTest, PointsModeShowsTheScoreAndPaysNoCoins) {
    Engine::isFreeGame = false;
    // Both switches are off here, which selects plain points: a score label takes the place of the
    // coin counter.
    root()->useCoins = false;
    const int32_t balance = Root::numTokens();
    auto& g = open();
    EXPECT_EQ(g.getChildByName("coinCounter"), nullptr);
    ASSERT_NE(g.getChildByName("score"), nullptr);
    g.addPoints(15);
    g.addPoints(30);
    g.gameover();
    loop.runFrames(2);
    EXPECT_NE(scoreText().find("Score: 45"), std::string::npos);
    EXPECT_EQ(Root::numTokens(), balance);
    // Counted by type, so a coin counter would be found under whatever name it had.
    int counters = 0;
    for (int i = 0; i < popup()->content()->numChildren(); ++i)
        counters +=
            dynamic_cast<ui::coins::CoinCounter*>(popup()->content()->getChildAt(i)) != nullptr;
    EXPECT_EQ(counters, 0);
}

TEST_F(Match3GameTest, AfterPlayAgainTheBackKeyLeavesTheCurrentGame) {
    auto& g = open();
    g.gameover();
    loop.runFrames(2);
    choose("playAgain");
    ASSERT_NE(game(), nullptr);
    ASSERT_TRUE(root()->onBackButtonPressed);
    // The handler must belong to the second game; one still tied to the first would act on a game
    // that has been replaced.
    root()->onBackButtonPressed();
    loop.runFrames(3);
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
    EXPECT_TRUE(ui::LevelsLoader::levelsLoaded.empty());
}

TEST_F(Match3GameTest, AGameLeftBeforeItsBackgroundArrivesKeepsNothingLoaded) {
    auto& g = open();
    // Read before the close button is tapped, while the game still exists.
    const int32_t level = g.bgLevelIndex();
    const std::string bg = "bg" + std::to_string(level);
    tap(*g.getChildByName("closeBtn"));
    // Gives the background two seconds to arrive after the game has gone, so a late arrival would
    // show up in the checks below.
    loop.runFor(2000);
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
    // What is left under that name is the level-select thumbnail, not the picture.
    auto thumbs = Root::assets->getTextureAtlas("levelsThumbs");
    ASSERT_NE(thumbs, nullptr);
    EXPECT_EQ(Root::assets->getTexture(bg), thumbs->getTexture(bg));
    EXPECT_EQ(Root::assets->getTextureAtlas("scene" + std::to_string(level)), nullptr);
    EXPECT_TRUE(ui::LevelsLoader::levelsLoaded.empty());
}

}  // namespace
}  // namespace hidden_objects::minigames::match3
