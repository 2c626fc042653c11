/*
 * Plays whole levels through simulated taps on a stepped clock, then checks the score, the coins,
 * the stored records and the screen that follows. A test usually opens a level with openLevel,
 * reads its targets from gamePanel->items2guess_arr, taps them, and lets time pass with run,
 * because the banner, the result overlay and the payment come only after delays. Root,
 * LocalStorage and Secret hold static state, so coin checks compare with a balance read
 * beforehand, and the cheat flag has to be cleared by the test that sets it.
 */
#include "play/PlayFixture.h"

#include <set>

#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/screens/campaign_complete/CampaignComplete.h"
#include "game/hidden_objects/ui/effects/IntroOutroAnim.h"
#include "game/hidden_objects/ui/level/GuessItem.h"
#include "game/hidden_objects/utils/Secret.h"
#include "platform/runtime/Application.h"

namespace hidden_objects::testing_support {
namespace {

using screens::Game;

struct PlayTest : PlayFixture {
    // Looks only at the game's direct children and compares class names, so it needs no pointer to
    // the banner.
    bool showsBanner(Game& game) {
        for (const auto& child : game.children())
            if (child->className() == ui::effects::IntroOutroAnim::CLASS_NAME)
                return true;
        return false;
    }
    // Asks for the instance on every call, so a call made after resetInstance does not use a
    // reference to the old object.
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
};

TEST_F(PlayTest, AnEasyLevelIsWonByTappingEveryTargetAndPaysItsCoinsOnce) {
    auto& game = openLevel("easy", "normal");
    ASSERT_EQ(game.gamePanel->items2guess_arr.size(), 9u);
    const int coinsBefore = Root::numTokens();
    findAll(game);
    // Nine targets at 100 points each. The result further down pays one coin per target, 9 in all.
    EXPECT_EQ(game.score(), 900);
    // After the last find taps cost nothing.
    tap(emptySpot(game));
    tap(emptySpot(game));
    EXPECT_EQ(game.penaltyPoints, 0);
    EXPECT_EQ(game.score(), 900);
    // The waits are in milliseconds and bracket the stages: at 1100 the banner is up but no
    // result, by 4100 the overlay exists, and the balance is read at 7100.
    run(1100);
    EXPECT_TRUE(showsBanner(game));
    EXPECT_EQ(game.gameOverOverlay, nullptr);
    run(3000);
    ASSERT_NE(game.gameOverOverlay, nullptr);
    EXPECT_TRUE(game.gameOverOverlay->isHighScore);
    EXPECT_EQ(game.gameOverOverlay->tokensEarned, 9);
    run(3000);
    EXPECT_EQ(Root::numTokens(), coinsBefore + 9);

    // Dropping the instance makes the next access read the saved data, so the checks below cover
    // what was stored and not what was still in memory.
    LocalStorage::resetInstance();
    auto& reread = storage();
    EXPECT_EQ(reread.numTokens, coinsBefore + 9);
    // Equalling the record is not beating it: 900 against a stored 900 gives false.
    EXPECT_FALSE(reread.isHighscore(0, 900));
    EXPECT_EQ(reread.oldBestScore, 900);
}

// Misses count in pairs and each second one takes 50 points. The score here runs 0, 0, then 100
// after a find, 100, 50, and 0 after the sixth miss.
TEST_F(PlayTest, EverySecondMissCostsThePenaltyAndTheScoreNeverGoesBelowZero) {
    auto& game = openLevel("normal", "normal");
    const auto empty = emptySpot(game);
    tap(empty);
    EXPECT_EQ(game.wrongGuessNu, 1);
    tap(empty);
    EXPECT_EQ(game.score(), 0);
    auto first = game.gamePanel->items2guess_arr.front();
    tap(centreOf(*first->sceneItem));
    // A full 100 shows that the earlier penalty was cut off at zero and not kept as a debt;
    // otherwise the find would have brought the score to 50.
    EXPECT_EQ(game.score(), 100);
    tap(empty);
    EXPECT_EQ(game.score(), 100);
    tap(empty);
    EXPECT_EQ(game.score(), 50);
    tap(empty);
    tap(empty);
    EXPECT_EQ(game.score(), 0);
    // The value is 6 after six misses, although the score itself lost only 100 points, in two
    // steps of 50.
    EXPECT_EQ(game.penaltyPoints, 6);
    EXPECT_EQ(game.gamePanel->items2guess_arr.size(), 8u);
}

TEST_F(PlayTest, AFoundItemGoesOffAndTapsOnItCountAsMisses) {
    auto& game = openLevel("easy", "normal");
    auto first = game.gamePanel->items2guess_arr.front();
    // The item and its centre are kept before the tap, because a find can change items2guess_arr:
    // on the normal level above it shrinks from nine to eight.
    auto item = first->sceneItem;
    const auto at = centreOf(*item);
    tap(at);
    EXPECT_FALSE(item->isOn);
    EXPECT_TRUE(first->alreadyFound);
    run(2000);
    // Unless another target's widened box covers it.
    bool covered = false;
    for (const auto& cell : game.gamePanel->items2guess_arr) {
        auto& c = *game.container;
        // Turns the stage point into the container's own coordinates: subtract its offset, then
        // divide by its scale. With x 300, offset 100 and scale 2 the local x is 100. scaleX
        // serves both axes, so this holds only while the container is scaled evenly.
        const platform::gpu::Point local{(at.x - c.x()) / c.scaleX(), (at.y - c.y()) / c.scaleX()};
        // An item without a picture has no bounds to measure, so gfx is tested before it is used.
        if (cell->sceneItem->gfx &&
            ui::level::hitBoxContains(
                ui::level::hitBox(cell->sceneItem->gfx->getBounds(&c), game.minHitSize), local))
            covered = true;
    }
    tap(at);
    // If another target's box lies over the spot, the second tap finds that target and no miss is
    // counted.
    EXPECT_EQ(game.wrongGuessNu, covered ? 0 : 1);
}

TEST_F(PlayTest, ATimedLevelRunsTheBonusRoundAtDoublePoints) {
    auto& game = openLevel("hard", "random");
    findAll(game);
    EXPECT_EQ(game.score(), 9 * 300);
    EXPECT_FALSE(game.bonusMode);
    run(Game::MENU_OVERLAY_DELAY + 100);
    EXPECT_FALSE(game.bonusMode) << "the announcement waits for its Continue";
    continueToBonusRound(game);
    ASSERT_TRUE(game.bonusMode);
    ASSERT_EQ(game.gamePanel->items2guess_arr.size(), 1u);
    tap(centreOf(*game.gamePanel->items2guess_arr.front()->sceneItem));
    // The bonus target is worth 600, twice the 300 of this level, so the total goes from 2700 to
    // 3300.
    EXPECT_EQ(game.score(), 9 * 300 + 600);
    // A minute without another tap brings up the result, and the level still counts as won.
    run(60000);
    ASSERT_NE(game.gameOverOverlay, nullptr);
    EXPECT_TRUE(game.won);
}

TEST_F(PlayTest, ActivatingWhileTheBonusRoundIsPendingKeepsTheCountdownPaused) {
    auto& game = openLevel("normal", "normal");
    findAll(game);
    auto& app = platform::runtime::Application::instance();
    // Coming back to the foreground is a natural moment to resume a countdown. Here the level's
    // targets are all found and the bonus round has not begun, so the counter must stay stopped
    // until the announcement is closed.
    app.setActive(false);
    app.setActive(true);
    ASSERT_NE(game.gamePanel->timeCounter, nullptr);
    EXPECT_FALSE(game.gamePanel->timeCounter->running());
    run(Game::MENU_OVERLAY_DELAY + 100);
    EXPECT_FALSE(game.gamePanel->timeCounter->running()) << "the announcement is up";
    continueToBonusRound(game);
    EXPECT_TRUE(game.gamePanel->timeCounter->running());
}

TEST_F(PlayTest, TheBackKeyWithinTheFinishDelayLeavesWithoutBannerOrResult) {
    auto& game = openLevel("easy", "normal");
    const int coinsBefore = Root::numTokens();
    findAll(game);
    // 300 ms falls inside the delay between the last find and the banner.
    run(300);
    root()->navigateBack();
    // Waits well past the moments when the banner and result would have appeared, so a delayed
    // call that survived the screen change would show up in the checks.
    run(5000);
    EXPECT_NE(screen(), Game::CLASS_NAME);
    EXPECT_EQ(Root::numTokens(), coinsBefore);
    // Even a score of 1 counts as a record, which proves that the 900 points of the abandoned
    // level were not stored.
    EXPECT_TRUE(storage().isHighscore(0, 1));
}

TEST_F(PlayTest, AWonCampaignLevelRecordsItsStarsAndBestScoreWithItsCoins) {
    // The last argument opens the level as part of the campaign, which gives the game its
    // level_vo.
    auto& game = openLevel("easy", "normal", 0, true);
    ASSERT_TRUE(game.level_vo.has_value());
    const int coinsBefore = Root::numTokens();
    findAll(game);
    run(5000);
    ASSERT_NE(game.gameOverOverlay, nullptr);
    const auto& vo = root()->mapLevels_arr[0];
    EXPECT_EQ(vo.stars, 3u);
    EXPECT_EQ(vo.highStars, 3u);
    EXPECT_EQ(vo.highScore, 900u);
    EXPECT_TRUE(vo.played);

    // The same values are checked twice, first in root's list and then after a fresh read, so a
    // record that was updated but not saved would fail here.
    LocalStorage::resetInstance();
    auto saved = storage().mapLevels_arr();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)[0].highStars, 3u);
    EXPECT_EQ((*saved)[0].highScore, 900u);
    EXPECT_EQ(storage().numTokens, coinsBefore + 9);
}

TEST_F(PlayTest, NextLevelOpensTheLevelUnlockWhenTheNextLevelIsLocked) {
    auto& game = openLevel("easy", "normal");
    findAll(game);
    run(6000);
    ASSERT_NE(game.gameOverOverlay, nullptr);
    auto* next = game.gameOverOverlay->getChildByName("contentLevel");
    ASSERT_NE(next, nullptr);
    auto* button =
        static_cast<platform::gpu::DisplayObjectContainer*>(next)->getChildByName("nextLevel");
    ASSERT_NE(button, nullptr);
    const auto b = button->getBounds(nullptr);
    // The lock is set after the win and just before the tap, so the button has to look at the
    // current value when it is pressed.
    Root::NUM_LEVELS_UNLOCKED = 0;
    tap({b.x + b.width / 2, b.y + b.height / 2});
    run(500);
    EXPECT_EQ(screen(), Game::CLASS_NAME);
    // The unlock panel is added to the game as a child, so the screen stays the same while it is
    // up.
    EXPECT_NE(game.getChildByName("TokensLevelUnlock"), nullptr);
}

TEST_F(PlayTest, WinningTheLastLevelOpensTheFinale) {
    // Level indexes start at zero, so NUM_LEVELS - 1 is the last level and has no next one to
    // open.
    auto& game = openLevel("easy", "normal", Root::NUM_LEVELS - 1);
    findAll(game);
    run(6000);
    ASSERT_NE(game.gameOverOverlay, nullptr);
    auto* content = static_cast<platform::gpu::DisplayObjectContainer*>(
        game.gameOverOverlay->getChildByName("contentLevel"));
    auto* next = content ? content->getChildByName("nextLevel") : nullptr;
    ASSERT_NE(next, nullptr);
    const auto b = next->getBounds(nullptr);
    tap({b.x + b.width / 2, b.y + b.height / 2});
    run(1500);
    EXPECT_EQ(screen(), screens::campaign_complete::CampaignComplete::CLASS_NAME);
}

TEST_F(PlayTest, TheCheatCodeMakesTheTargetsOfALaterLevelPulse) {
    ASSERT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    root()->debug = true;  // the tester's build, where the code acts
    const double w = root()->stage()->stageWidth();
    // Enters the code as taps along the top edge, at a tenth of the width for an 'L' and at nine
    // tenths for any other letter.
    for (char side : std::string(utils::Secret::CODE_CHEAT))
        tap({side == 'L' ? w * 0.1 : w * 0.9, 2});
    ASSERT_TRUE(utils::Secret::cheat);
    auto& game = openLevel("easy", "normal");
    // Every picture rests at the texture factor; a pulse grows it to 1.2 times that.
    const double rest = game.textureScaleFactor;
    // A set of pointers counts an item once, however many of the 20 samples catch it enlarged.
    std::set<const ui::level::SceneItem*> grew;
    size_t targets = 0;
    // Samples 500 ms in steps of 25 ms, because one look could catch a pulsing picture at its
    // resting size.
    for (int step = 0; step < 20; ++step) {
        run(25);
        // Starts again at each step, so after the loop it holds the count of one pass and can be
        // compared with the size of the set.
        targets = 0;
        for (const auto& item : game.sceneItems_arr) {
            if (!item->gfx)
                continue;
            const double scale = item->gfx->scaleX();
            if (!game.gamePanel->isCorrect(*item)) {
                EXPECT_DOUBLE_EQ(scale, rest) << item->name;
                continue;
            }
            ++targets;
            EXPECT_GE(scale, rest - 1e-9) << item->name;
            EXPECT_LE(scale, rest * 1.2 + 1e-9) << item->name;
            // Growth counts only beyond one percent, so a rounding difference is not taken for a
            // pulse.
            if (scale > rest * 1.01)
                grew.insert(item.get());
        }
    }
    EXPECT_GE(targets, 9u);
    EXPECT_EQ(grew.size(), targets) << "every target pulses";
    // A found target stops pulsing at its own size.
    auto first = game.gamePanel->items2guess_arr.front()->sceneItem;
    tap(centreOf(*first));
    EXPECT_DOUBLE_EQ(first->gfx->scaleX(), rest);
    // The flag is static and outlives the level; left on, it would make the targets pulse in the
    // next test too.
    utils::Secret::cheat = false;
}

TEST_F(PlayTest, WithoutTheCheatCodeNoTargetPulses) {
    auto& game = openLevel("easy", "normal");
    run(400);
    for (const auto& item : game.sceneItems_arr)
        if (item->gfx)
            EXPECT_DOUBLE_EQ(item->gfx->scaleX(), game.textureScaleFactor) << item->name;
}

TEST_F(PlayTest, AHintWobblesOneUnfoundTarget) {
    auto& game = openLevel("easy", "normal");
    game.gamePanel->onHintButton();
    // The help's zoom demo left the view marked as zoomed: the hint first returns it to the
    // fitted picture (0.6 s), then wobbles.
    run(900);
    // The 900 ms leave about 300 ms after the return to the fitted picture, a moment when the
    // wobbling item is turned away from zero.
    int turned = 0;
    for (const auto& cell : game.gamePanel->items2guess_arr)
        if (cell->sceneItem->gfx->rotation() != 0)
            ++turned;
    EXPECT_EQ(turned, 1);
}

}  // namespace
}  // namespace hidden_objects::testing_support
