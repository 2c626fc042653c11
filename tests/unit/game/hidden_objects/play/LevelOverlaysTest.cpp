/*
 * Covers the panels that open above a running level: pause menu, hint panel with its coin dialog,
 * level description, story, and the 3D preview after a win. Tests reach them as a player does, by
 * tapping the centre of a named button or sending the back key, then run time so that animations
 * can finish. Two pieces of state are checked throughout: whether the countdown runs, and what the
 * save store holds in hints. Buttons are often pressed twice in a row, or a key follows a press,
 * to show that closing takes effect once.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/level/InGameMenuOverlay.h"
#include "game/hidden_objects/overlays/level/LevelDescriptionOverlay.h"
#include "game/hidden_objects/overlays/level/LevelRulesText.h"
#include "game/hidden_objects/overlays/level/MoreHintsOverlay.h"
#include "game/hidden_objects/overlays/level/StoryOverlay.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/ui/Game3DControlPanel.h"
#include "game/hidden_objects/ui/level/HintButton.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "platform/gpu/text/TextField.h"
#include "platform/runtime/Application.h"
#include "play/PlayFixture.h"

namespace hidden_objects::overlays {
namespace {

using screens::Game;

struct LevelOverlaysTest : testing_support::PlayFixture {
    template <class T>
    T* overlayOf(Game& game, const std::string& name) {
        // Null if the child is absent or of another type, so callers assert before using it. The
        // pointer does not keep the overlay alive.
        return dynamic_cast<T*>(game.getChildByName(name));
    }
    void press(const platform::gpu::DisplayObject& object) {
        // Bounds taken with a null target are used as stage points, which is what tap expects. A
        // button at 100 with width 40 is tapped at 120.
        auto b = object.getBounds(nullptr);
        tap({b.x + b.width / 2, b.y + b.height / 2});
    }
    void press(Overlay& overlay, const std::string& name) {
        auto* button = overlay.content()->getChildByName(name);
        // A failed ASSERT in a helper ends the helper and not the test, so the test goes on
        // without the tap.
        ASSERT_NE(button, nullptr) << name;
        press(*button);
    }
    std::string text(Overlay& overlay, const std::string& name) {
        auto* field =
            dynamic_cast<platform::gpu::text::TextField*>(overlay.content()->getChildByName(name));
        // A missing field reads as an empty text, so a comparison with a caption fails cleanly
        // instead of crashing.
        return field ? field->text() : "";
    }
    void back() {
        platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
    }
    void pressSettings(Game& game) {
        // The settings button sits in the panel's band and not in an overlay's content, so the
        // name lookup goes through the band.
        auto* band =
            dynamic_cast<platform::gpu::DisplayObjectContainer*>(game.getChildByName("gamePanel"));
        ASSERT_NE(band, nullptr);
        auto* button = band->getChildByName("settingsButton");
        ASSERT_NE(button, nullptr);
        press(*button);
    }
    // Needs a level whose panel has a time counter; the pointer is not checked here.
    bool counting(Game& game) { return game.gamePanel->timeCounter->running(); }
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
};

TEST_F(LevelOverlaysTest, ThePauseMenuPausesTheCountdownAndResumesItOnce) {
    auto& game = openLevel("normal", "normal");
    ASSERT_TRUE(counting(game));
    pressSettings(game);
    auto* menu = overlayOf<InGameMenuOverlay>(game, "InGameMenuOverlay");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(counting(game));
    run(1000);
    // The second press comes 100 ms after the first, while the closing menu can still be tapped.
    // The level must resume once and end up with no menu and a running countdown.
    press(*menu, "Resume Game");
    run(100);
    press(*menu, "Resume Game");
    run(3000);
    EXPECT_EQ(game.getChildByName("InGameMenuOverlay"), nullptr);
    EXPECT_TRUE(counting(game));
}

TEST_F(LevelOverlaysTest, ComingBackToTheAppLeavesTheLevelPausedWhileItsMenuIsOpen) {
    auto& app = platform::runtime::Application::instance();
    // Two overlays that pause the level in the same way, with the button that closes each. The
    // loop opens a new level for each case.
    const struct {
        const char* overlay;
        const char* close;
    } cases[] = {{"InGameMenuOverlay", "Resume Game"}, {"MoreHintsOverlay", "Back"}};
    for (const auto& c : cases) {
        auto& game = openLevel("normal", "normal");
        if (std::string(c.overlay) == "InGameMenuOverlay") {
            pressSettings(game);
        } else {
            // With no hints left the hint button opens the hint panel, which this case needs.
            storage().setHintsLeft(0);
            press(*game.gamePanel->hintButton());
        }
        auto* overlay = overlayOf<Overlay>(game, c.overlay);
        ASSERT_NE(overlay, nullptr) << c.overlay;
        run(1000);
        // Going to the background and back normally resumes the countdown. With an overlay open it
        // must not, or time would run behind the panel.
        app.setActive(false);
        app.setActive(true);
        run(500);
        EXPECT_FALSE(counting(game)) << c.overlay;
        press(*overlay, c.close);
        run(3000);
        EXPECT_EQ(game.getChildByName(c.overlay), nullptr) << c.overlay;
        EXPECT_TRUE(counting(game)) << c.overlay;
        // The same round trip with nothing open shows the other side: the pause comes from leaving
        // the app and ends on return.
        app.setActive(false);
        EXPECT_FALSE(counting(game)) << c.overlay;
        app.setActive(true);
        EXPECT_TRUE(counting(game)) << "with nothing open, coming back resumes";
    }
}

TEST_F(LevelOverlaysTest, ThePauseMenuSwitchesShowTheCurrentSettings) {
    auto& game = openLevel("easy", "normal");
    auto& sound = SoundManager::getInstance();
    const bool musicBefore = sound.MUSIC_ON;
    // The first opening flips the music setting and the second flips it back. This shows that a
    // newly opened menu starts from the current value, and it leaves the shared sound manager as
    // it was found.
    for (int opening = 0; opening < 2; ++opening) {
        pressSettings(game);
        auto* menu = overlayOf<InGameMenuOverlay>(game, "InGameMenuOverlay");
        ASSERT_NE(menu, nullptr);
        run(1000);
        press(*menu, "musicButton");
        EXPECT_EQ(sound.MUSIC_ON, opening == 0 ? !musicBefore : musicBefore);
        press(*menu, "Resume Game");
        run(3000);
    }
    pressSettings(game);
    auto* menu = overlayOf<InGameMenuOverlay>(game, "InGameMenuOverlay");
    ASSERT_NE(menu, nullptr);
    run(1000);
    // End Game leaves the level, which is seen by the screen name changing and not by the menu
    // pointer, as the menu may be gone by then.
    press(*menu, "End Game");
    run(3000);
    EXPECT_NE(screen(), Game::CLASS_NAME);
}

TEST_F(LevelOverlaysTest, TheFreeHintTimerCountsWholeMinutes) {
    // Seconds are cut off, not rounded: 59,000 ms gives 0 and 29 min 59 s gives 29. Whole hours
    // drop out too, so 61 minutes reads as 1. The plural begins at 2, which is why zero reads "0
    // minute".
    const struct {
        double ms;
        const char* tail;
    } cases[] = {{59'000, "0 minute"},
                 {60'000, "1 minute"},
                 {120'000, "2 minutes"},
                 {29 * 60'000 + 59'000, "29 minutes"},
                 {61 * 60'000, "1 minute"}};
    for (const auto& c : cases)
        EXPECT_EQ(MoreHintsOverlay::freeHintTimerText(c.ms),
                  std::string("One free hint awarded in:\n") + c.tail)
            << c.ms;
}

TEST_F(LevelOverlaysTest, OutOfHintsTheDueFreeHintIsClaimedAndThePanelReopens) {
    auto& game = openLevel("normal", "normal");
    storage().setHintsLeft(0);
    // 59 s ahead is less than a minute, so the timer shows 0 although the hint is not yet due, and
    // there must be no claim button.
    storage().hintAvailDate = loop.now() + 59'000;
    game.gamePanel->onHintButton();
    auto* panel = overlayOf<MoreHintsOverlay>(game, "MoreHintsOverlay");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(counting(game)) << "the panel pauses the level";
    EXPECT_EQ(text(*panel, "title"), "Out of hints");
    EXPECT_EQ(text(*panel, "freeHintTimer"), "One free hint awarded in:\n0 minute");
    EXPECT_EQ(panel->content()->getChildByName("claimHint"), nullptr);
    // Back closes the hint panel and resumes the level; it does not leave the game.
    back();
    EXPECT_EQ(game.getChildByName("MoreHintsOverlay"), nullptr);
    EXPECT_TRUE(counting(game));

    // A date equal to the present already counts as due, which is the boundary of the claim.
    storage().hintAvailDate = loop.now();
    game.gamePanel->onHintButton();
    panel = overlayOf<MoreHintsOverlay>(game, "MoreHintsOverlay");
    ASSERT_NE(panel, nullptr);
    run(1000);
    press(*panel, "claimHint");
    EXPECT_EQ(storage().hintsLeft(), 1);
    // The claim replaces the panel, so the overlay is looked up again and the old pointer is not
    // used any more. The new one is marked as a reload, changes its title because a hint is now
    // left, and keeps the level paused.
    auto* again = overlayOf<MoreHintsOverlay>(game, "MoreHintsOverlay");
    ASSERT_NE(again, nullptr) << "a claim reopens the panel";
    EXPECT_TRUE(again->_isReload);
    EXPECT_EQ(text(*again, "title"), "Hint status");
    EXPECT_EQ(text(*again, "hintsLeft"), "Hints left: 1");
    EXPECT_FALSE(counting(game));
}

TEST_F(LevelOverlaysTest, HintsAreBoughtThroughTheCoinPanelAndACancelKeepsThePanel) {
    using unlock::TokensGenericUnlock;
    auto& game = openLevel("easy", "normal");
    storage().setHintsLeft(0);
    // With no date set there is neither a timer nor a claim, so buying is what remains to be
    // tested.
    storage().hintAvailDate.reset();
    Root::setNumTokens(40);
    game.gamePanel->onHintButton();
    auto* panel = overlayOf<MoreHintsOverlay>(game, "MoreHintsOverlay");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->content()->getChildByName("freeHintTimer"), nullptr);
    EXPECT_EQ(panel->content()->getChildByName("claimHint"), nullptr);
    run(1000);

    press(*panel, "buyHints");
    // The last child is drawn on top, so this finds the dialog by its place above the hint panel.
    auto* dialog = dynamic_cast<TokensGenericUnlock*>(game.getChildAt(game.numChildren() - 1));
    ASSERT_NE(dialog, nullptr) << "the coin panel opens above the hint panel";
    EXPECT_EQ(dialog->unlockType(), TokensGenericUnlock::UNLOCK_HINTS);
    EXPECT_EQ(dialog->price(), 50);
    EXPECT_FALSE(dialog->showsBuyView()) << "40 coins do not cover 50";
    // A weak pointer watches the dialog without keeping it alive. Expiry proves that it was
    // destroyed and not merely taken off the stage.
    std::weak_ptr<platform::gpu::DisplayObject> open = dialog->shared_from_this();
    run(1500);
    back();
    run(1500);
    EXPECT_TRUE(open.expired());
    EXPECT_EQ(Root::numTokens(), 40);
    // The same pointer as before: a cancel must leave the hint panel in place and not rebuild it,
    // unlike a purchase or a claim.
    EXPECT_EQ(overlayOf<MoreHintsOverlay>(game, "MoreHintsOverlay"), panel);
    // Our back-key slot hands the key back to the panel below (the Part leaves it empty).
    back();
    EXPECT_EQ(game.getChildByName("MoreHintsOverlay"), nullptr);
    EXPECT_EQ(screen(), Game::CLASS_NAME);

    // 70 coins cover the price of 50, so the dialog offers its buy view, and 70 - 50 = 20 must be
    // left after the purchase.
    Root::setNumTokens(70);
    game.gamePanel->onHintButton();
    panel = overlayOf<MoreHintsOverlay>(game, "MoreHintsOverlay");
    ASSERT_NE(panel, nullptr);
    run(1000);
    press(*panel, "buyHints");
    dialog = dynamic_cast<TokensGenericUnlock*>(game.getChildAt(game.numChildren() - 1));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->showsBuyView());
    open = dialog->shared_from_this();
    run(1500);
    // The Buy button belongs to the dialog's view, not to its content, so the press overload that
    // looks up a name does not fit here.
    press(*dialog->view()->getChildByName("Buy"));
    run(5000);
    EXPECT_EQ(Root::numTokens(), 20);
    // The store was set to 0 above and the failed first attempt added nothing, so the 5 hints all
    // come from this purchase.
    EXPECT_EQ(storage().hintsLeft(), 5);
    EXPECT_TRUE(open.expired());
    auto* again = overlayOf<MoreHintsOverlay>(game, "MoreHintsOverlay");
    ASSERT_NE(again, nullptr) << "a purchase reopens the panel";
    EXPECT_TRUE(again->_isReload);
    EXPECT_EQ(text(*again, "title"), "Hint status");
    EXPECT_EQ(text(*again, "hintsLeft"), "Hints left: 5");
}

TEST_F(LevelOverlaysTest, TheRulesTextFollowsModeAndDifficulty) {
    using Icons = std::vector<std::string>;
    // Each row gives a mode, a difficulty and the exact text and icons. The icons are compared in
    // order. The bonus row is "hard" yet has neither the timed nor the challenge icon, so its mode
    // decides before the difficulty does.
    const struct {
        const char* mode;
        const char* difficulty;
        const char* text;
        Icons icons;
    } cases[] = {
        {"normal", "easy", "* Find items by Picture\n* No time limit", {"modes/picture"}},
        {"text",
         "normal",
         "* Find items by Name\n* Time limit with bonus rounds",
         {"modes/word", "modes/timed"}},
        {"random",
         "hard",
         "* Randomized search items!\n* Items rotated and words missing letters",
         {"modes/random", "modes/timed", "modes/challenge"}},
        {"bonus",
         "hard",
         "* Items are highlighted.\n* Find as many as you can in 1 minute!",
         {"modes/picture"}},
    };
    for (const auto& c : cases) {
        const auto r = levelRulesText(c.mode, c.difficulty);
        EXPECT_EQ(r.text, c.text) << c.mode;
        EXPECT_EQ(r.icons, c.icons) << c.mode;
    }
}

TEST_F(LevelOverlaysTest, ACampaignLevelStartsAfterItsDescriptionOnce) {
    Config::getInstance().levelsMapMode = true;
    root()->updateFromConfig();
    Root::CURRENT_MAP_LEVEL = 1;
    root()->loadPageByID("game");
    run(3000);
    auto& game = current<Game>();
    // The description can be looked up after the help has been passed.
    passHelp(game);
    auto* description = overlayOf<LevelDescriptionOverlay>(game, "LevelDescriptionOverlay");
    ASSERT_NE(description, nullptr);
    run(1000);
    press(*description, "Continue");
    run(200);
    // Sent 200 ms after Continue, while the panel may still be closing. If the level received this
    // key, the screen would change.
    back();
    run(4000);
    EXPECT_EQ(game.getChildByName("LevelDescriptionOverlay"), nullptr);
    EXPECT_EQ(screen(), Game::CLASS_NAME) << "the back key went to the panel, not the level";
}

TEST_F(LevelOverlaysTest, AnEmptyStoryShowsThePlaceholderAndContinuesOnce) {
    int continued = 0;
    // The test's own shared pointer keeps the story alive after it closes, so its parent can be
    // checked at the end.
    auto story = std::make_shared<StoryOverlay>("", [&] { ++continued; });
    root()->addChild(story);
    EXPECT_EQ(story->story_str, StoryOverlay::PLACEHOLDER);
    run(1000);
    press(*story, "Continue");
    run(100);
    // A key press 100 ms after the tap tries to close the story a second time; the counter must
    // stay at 1.
    back();
    run(3000);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(story->parent(), nullptr);
}

TEST_F(LevelOverlaysTest, AWonLevelShowsThe3DPreviewBeforeItsResultWhenSwitchedOn) {
    // The switch has to be on before the level opens, because the level gets its mapLoader while
    // opening. With the switch off the pointer stays null, as the next test shows.
    Config::getInstance().enableAutoShow3D = true;
    auto& game = openLevel("easy", "normal");
    ASSERT_NE(game.mapLoader, nullptr);
    const double fitted = game.zoomAndPanWrapper->fillRatio;
    // Dividing by the present scale gives the picture's own width, from which the width at the
    // preview's scale is worked out below.
    const double unscaledW = game.container->width() / game.container->scaleX();
    findAll(game);
    run(6000);
    // Config is one shared instance, so the switch is put back before the ASSERT that follows can
    // end the test early.
    Config::getInstance().enableAutoShow3D = false;
    auto* panel = dynamic_cast<ui::Game3DControlPanel*>(game.getChildByName("Game3DControlPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(game.gameOverOverlay, nullptr) << "the result waits for Continue";
    // The preview scales the picture to 1.12 times the fitted scale, and overlapX is half of the
    // margin on one side, cut to a whole number. On a stage 1000 wide with the picture at 800, the
    // margin is 100 and overlapX is 50.
    EXPECT_EQ(game.overlapX,
              int((game.stage()->stageWidth() - unscaledW * fitted * 1.12) * 0.5 / 2));
    EXPECT_NEAR(game.container->scaleX(), fitted * 1.12, 1e-9);
    EXPECT_TRUE(game.touchDisabled);
    // Continue on the preview is what lets the result appear; until then gameOverOverlay stays
    // null.
    press(*panel->getChildByName("Continue"));
    run(100);
    EXPECT_EQ(game.getChildByName("Game3DControlPanel"), nullptr);
    EXPECT_NE(game.gameOverOverlay, nullptr);
}

TEST_F(LevelOverlaysTest, WithThePreviewOffAWonLevelGoesStraightToItsResult) {
    auto& game = openLevel("easy", "normal");
    // Nothing is loaded for the preview, and the same win and the same 6 s lead straight to the
    // result.
    EXPECT_EQ(game.mapLoader, nullptr);
    findAll(game);
    run(6000);
    EXPECT_EQ(game.getChildByName("Game3DControlPanel"), nullptr);
    EXPECT_NE(game.gameOverOverlay, nullptr);
}

}  // namespace
}  // namespace hidden_objects::overlays
