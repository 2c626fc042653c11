/*
 * Plays the memory screen through its host: opening, the mode and difficulty menus, full rounds,
 * the result popup and the ways back. A typical round goes through openMemory(), start(), clear()
 * to find all pairs, and choose() to press a popup button. Several tests also watch
 * LevelsLoader::levelsLoaded, a static list, because the screen has to release its level when it
 * moves on or is left. One test covers coinsFor() alone, and the last one runs the same host with
 * the match-three game.
 */
#include "PairsFixture.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/minigames/match3/Match3Game.h"
#include "game/hidden_objects/minigames/pairs/PairGameDifficultySelect.h"
#include "game/hidden_objects/minigames/pairs/PairGamePlayModeSelect.h"
#include "platform/gpu/text/TextField.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::minigames::pairs {
namespace {

struct PairsGameTest : PairsFixture {
    ~PairsGameTest() override { Engine::isFreeGame = true; }

    /// Finds every pair of the field's deal, one after the other.
    void clear(PlayingField& field) {
        // Waits out the preview, as cards take no touches before it ends.
        loop.runFor(6000);
        // 30 passes exceed the 24 pairs of the largest grid, so a normal round ends through the
        // empty result of two(); the limit stops one whose pairs do not clear.
        for (int guard = 0; guard < 30; ++guard) {
            auto [a, b] = two(field, true);
            if (!a)
                break;
            tap(*a);
            tap(*b);
            // A pair must have faded before the next search, or two() would return the same
            // visible cards again.
            loop.runFor(1500);
        }
        loop.runFor(1000);
    }
    std::string scoreText() {
        // Needs an open popup; the tests check popup() before they ask for its text.
        auto* t = dynamic_cast<platform::gpu::text::TextField*>(
            popup()->content()->getChildByName("scoreText"));
        return t ? t->text() : "";
    }
    void choose(const std::string& button) {
        // The popup gets time to arrive before the tap, and the short run afterwards lets the
        // choice take effect.
        loop.runFor(1000);
        ASSERT_NE(popup(), nullptr);
        tapNamed(*popup(), button);
        loop.runFor(100);
    }
    bool levelLoaded(int32_t level) const {
        const auto& l = ui::LevelsLoader::levelsLoaded;
        return std::find(l.begin(), l.end(), level) != l.end();
    }
};

TEST_F(PairsGameTest, TheHostsBackKeyLeavesTheLoadingMemoryScreenAndReleasesItsLevel) {
    platform::runtime::LogCapture log;
    root()->loadPageByID("minigames");
    loop.runFor(1500);
    tapNamed(*root()->currentScreen, "pairs");
    waitForHost();
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(log.contains("Memory Game Start"));
    // waitForHost() stops at the first frame that has the host, so the level is listed while its
    // load is still going on. openMemory() would run past this state.
    EXPECT_TRUE(levelLoaded(0));
    // Still loading: the slot holds the host's close.
    root()->navigateBack();
    loop.runFrames(3);
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
    EXPECT_TRUE(ui::LevelsLoader::levelsLoaded.empty());
    // The call that would have shown the menu once the load ended never runs.
    loop.runFor(3000);
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
}

TEST_F(PairsGameTest, ThePointerShowsTheHandOverTheMemoryScreenAndItsCards) {
    auto& screen = openMemory();
    auto& field = start("arcade");
    loop.runFor(6000);
    auto& touches = stage().touchProcessor();
    auto hoverOver = [&](const platform::gpu::DisplayObject& object) {
        // Hovers over the middle of the object's bounds, without a press.
        const auto b = object.getBounds(nullptr);
        stage().handleTouch(1, platform::gpu::TouchPhase::Hover, b.x + b.width / 2,
                            b.y + b.height / 2);
        return touches.overHandCursor();
    };
    ASSERT_FALSE(field.cards().empty());
    for (auto* card : field.cards())
        EXPECT_TRUE(hoverOver(*card)) << card->name();
    EXPECT_TRUE(screen.useHandCursor());
    // Elsewhere the arrow shows: the main menu asks for no hand.
    root()->loadPageByID("mainMenu");
    loop.runFor(3000);
    // The same touch id moves to a point near the left edge, so the hand left over from the last
    // card has to be replaced.
    stage().handleTouch(1, platform::gpu::TouchPhase::Hover, 2, stage().stageHeight() / 2);
    EXPECT_FALSE(touches.overHandCursor());
}

TEST_F(PairsGameTest, ArcadeDealsTheSmallGridAndClassicMediumTheFourByFive) {
    auto& screen = openMemory();
    EXPECT_EQ(screen.level(), 0u);
    ASSERT_NE(find(screen, "PairGamePlayModeSelect"), nullptr);
    EXPECT_NE(find(screen, "background"), nullptr);
    auto& field = start("arcade");
    EXPECT_EQ(field.totalCards(), 6);
    // The field's back key returns to the menu it came from.
    loop.runFor(3000);
    root()->navigateBack();
    loop.runFrames(2);
    EXPECT_EQ(screen.field(), nullptr);
    ASSERT_NE(find(screen, "PairGamePlayModeSelect"), nullptr);
    // The menu is back at once, but its buttons need time to slide in before start() taps them.
    loop.runFor(1500);
    auto& classic = start("classic", "pairs_normal");
    EXPECT_EQ(classic.totalCards(), 20);
    EXPECT_EQ(screen.currentDifficulty(), "pairs_normal");
}

TEST_F(PairsGameTest, ARoundEndsInThePopupAndNextLevelMovesOnReleasingTheLevelLeft) {
    // Read before the round, because the payout is checked as a difference.
    const int32_t balance = Root::numTokens();
    auto& screen = openMemory();
    auto& field = start("arcade");
    clear(field);
    ASSERT_NE(popup(), nullptr);
    // Level 0 has 3 pairs at 3 points, hence 9; a tenth of that, 0.9, rounds up to the 1 coin
    // expected below.
    EXPECT_NE(scoreText().find("Score: 9\nNew Highscore!"), std::string::npos) << scoreText();
    EXPECT_EQ(Root::numTokens(), balance + 1) << "9 points pay 1 coin";
    EXPECT_NE(find(*popup(), "nextLevel"), nullptr);
    EXPECT_EQ(find(*popup(), "changeDifficulty"), nullptr) << "arcade";
    choose("nextLevel");
    EXPECT_EQ(screen.level(), 1u);
    loop.runFor(3000);
    ASSERT_NE(screen.field(), nullptr);
    EXPECT_EQ(screen.field()->totalCards(), 8) << "the next grid row";
    // The level left has to go from the list when the new one enters, or loaded levels would pile
    // up from round to round.
    EXPECT_TRUE(levelLoaded(1));
    EXPECT_FALSE(levelLoaded(0));
    EXPECT_NE(find(screen, "background"), nullptr);
}

TEST_F(PairsGameTest, ClassicOffersChangeDifficultyAndTheBestScoreIsSharedByDifficulties) {
    openMemory();
    auto& field = start("classic", "pairs_easy");
    clear(field);
    ASSERT_NE(popup(), nullptr);
    EXPECT_NE(scoreText().find("New Highscore!"), std::string::npos);
    EXPECT_NE(find(*popup(), "changeDifficulty"), nullptr);
    choose("changeDifficulty");
    loop.runFor(1500);
    // The popup leads straight to the difficulty menu, so the difficulty goes in as the first
    // argument: start() taps that button by name, and there is no mode to pick.
    auto& again = start("pairs_hard");
    EXPECT_EQ(&again, &field) << "the field is reused";
    EXPECT_EQ(again.totalCards(), 30);
    // A hard round scoring less than the easy one's 60 meets the same best score.
    EXPECT_FALSE(LocalStorage::getInstance(Root::GAME_ID).isPairsHighscore(0, 10, false));
    // The easy round had 6 pairs at 10 points, which stored 60. The call above compares 10 with it
    // and leaves the best score it met in this field, so the order of the two checks matters.
    EXPECT_EQ(LocalStorage::getInstance(Root::GAME_ID).oldBestPairsScore, 60);
}

TEST(PairsCoinsTest, ATenthOfTheScoreHalvesUp) {
    // 1.5 rounds to 2 and 1.4 to 1, while 4 points give 0.4 and pay nothing.
    EXPECT_EQ(PairsGame::coinsFor(15), 2);
    EXPECT_EQ(PairsGame::coinsFor(14), 1);
    EXPECT_EQ(PairsGame::coinsFor(4), 0);
    EXPECT_EQ(PairsGame::coinsFor(0), 0);
}

TEST_F(PairsGameTest, BackToMenuFromThePopupLeavesForTheChooserAndUnloads) {
    openMemory();
    clear(start("arcade"));
    choose("backToMenu");
    // Little time passes after the tap, so the chooser has to follow almost directly, unlike with
    // the menu's back key below.
    loop.runFrames(3);
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
    EXPECT_TRUE(ui::LevelsLoader::levelsLoaded.empty());
}

TEST_F(PairsGameTest, ThePlayModeMenusBackKeySlidesOutThenLeaves) {
    openMemory();
    root()->navigateBack();
    loop.runFrames(3);
    EXPECT_NE(screen(), screens::MiniGames::CLASS_NAME) << "the buttons slide out first";
    loop.runFor(1500);
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
    EXPECT_TRUE(ui::LevelsLoader::levelsLoaded.empty());
}

TEST_F(PairsGameTest, TheHostsBackKeyServesAWholeMatch3Game) {
    root()->loadPageByID("minigames");
    loop.runFor(1500);
    // Clears any replacement source before the match-three game is built, so that its board is
    // drawn from the generator itself.
    platform::runtime::Random::setSource(nullptr);
    tapNamed(*root()->currentScreen, "match3");
    waitForHost();
    // game() would return null here, as it casts to PairsGame, so the host is asked for its game
    // directly.
    auto* host = dynamic_cast<MiniGameWrapper*>(root()->currentScreen.get());
    ASSERT_NE(host, nullptr);
    ASSERT_NE(dynamic_cast<match3::Match3Game*>(host->game()), nullptr);
    loop.runFor(5000);
    root()->navigateBack();
    loop.runFrames(3);
    EXPECT_EQ(screen(), screens::MiniGames::CLASS_NAME);
    EXPECT_TRUE(ui::LevelsLoader::levelsLoaded.empty());
}

}  // namespace
}  // namespace hidden_objects::minigames::pairs
