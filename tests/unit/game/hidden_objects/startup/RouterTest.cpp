/*
 * Drives a started game through its screens and checks where page ids, the back key and the
 * choosers' events lead. Most tests open a page through the root, act on the current screen or
 * press a key, then compare the name of the screen shown. Much of the state involved is static on
 * Root or held by Config, so tests set the switches they depend on before opening a page. A
 * chooser's event has an effect while the root has it armed, and several tests follow that arming
 * along the path. One test compares live object counts before and after a tour of the screens.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/minigames/MiniGameWrapper.h"
#include "game/hidden_objects/overlays/QuitConfirmationOverlay.h"
#include "game/hidden_objects/screens/Credits.h"
#include "game/hidden_objects/screens/Gallery3D.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/screens/GameDifficulty.h"
#include "game/hidden_objects/screens/GamePlayMode.h"
#include "game/hidden_objects/screens/LevelSelect.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/screens/MiniGames.h"
#include "game/hidden_objects/screens/OverlayScreen.h"
#include "game/hidden_objects/screens/SlotMachine.h"
#include "game/hidden_objects/screens/map/Map.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/texture/TextureSource.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Timer.h"
#include "platform/tween/TweenClock.h"
#include "startup/StartupFixture.h"

namespace hidden_objects {
namespace {

using namespace screens;
using testing_support::StartupFixture;

struct RouterTest : StartupFixture {
    void SetUp() override { startGame(); }
    // The key goes in through the application, as a real key press would, so whichever handler
    // currently holds the back key gets it.
    void back() {
        platform::runtime::Application::instance().keyDown(platform::runtime::keys::BACK);
    }
    /// Presses "Cancel" on the quit dialog shown.
    void cancelQuitDialog() {
        for (const auto& child : root()->children()) {
            auto* dialog = dynamic_cast<overlays::QuitConfirmationOverlay*>(child.get());
            if (!dialog)
                continue;
            // The bounds serve as stage coordinates and the touch falls on the button's centre: x
            // 100 with width 40 gives 120. Began and Ended at the same point make one press.
            auto b = dialog->content()->getChildByName("Cancel")->getBounds(nullptr);
            auto& stage = platform::gpu::GpuRuntime::current()->stage();
            stage.handleTouch(1, platform::gpu::TouchPhase::Began, b.x + b.width / 2,
                              b.y + b.height / 2);
            stage.handleTouch(1, platform::gpu::TouchPhase::Ended, b.x + b.width / 2,
                              b.y + b.height / 2);
            // Leaving at once also ends the walk over the children, a list that closing the dialog
            // may change.
            return;
        }
    }
    int quitDialogs() const {
        int n = 0;
        for (const auto& child : root()->children())
            n += dynamic_cast<overlays::QuitConfirmationOverlay*>(child.get()) != nullptr;
        return n;
    }
};

TEST_F(RouterTest, PageIdsOpenTheirScreensAndUnknownIdsThePreview) {
    struct Case {
        const char* id;
        const char* screen;
    };
    const Case cases[] = {
        {"mainMenu", MainMenu::CLASS_NAME},
        {"game", Game::CLASS_NAME},
        {"difficulty", GameDifficulty::CLASS_NAME},
        {"playMode", GamePlayMode::CLASS_NAME},
        {"levels", LevelSelect::CLASS_NAME},
        {"gallery", Gallery3D::CLASS_NAME},
        {"slots", screens::SlotMachine::CLASS_NAME},
        {"credits", Credits::CLASS_NAME},
        {"minigames", MiniGames::CLASS_NAME},
        {"mini_game", minigames::MiniGameWrapper::CLASS_NAME},
        {"map", map::Map::CLASS_NAME},
        {"bonus", OverlayScreen::CLASS_NAME},
        {"no such page", OverlayScreen::CLASS_NAME},
    };
    // Each page is opened from the one before it, so the table also covers replacing one kind of
    // screen with another. No frame is run between loading and checking: the change must be
    // complete when loadPageByID() returns, with no next screen pending.
    for (const auto& c : cases) {
        root()->loadPageByID(c.id);
        EXPECT_EQ(screen(), c.screen) << c.id;
        EXPECT_EQ(root()->ScreenClass->name, c.screen) << c.id;
        EXPECT_FALSE(root()->nextScreen.has_value());
    }
    // A known overlay id such as "bonus" and an unknown one both open the same screen class;
    // overlayID keeps the id that was asked for.
    EXPECT_EQ(OverlayScreen::overlayID, "no such page");
    EXPECT_EQ(root()->currentScreen->name(), "OverlayScreen");
}

TEST_F(RouterTest, BackKeyFollowsTheRuleOfEachScreen) {
    struct Case {
        const char* page;
        bool training;
        bool mapMode;
        const char* after;
    };
    // The "levels" page appears three times because its way back depends on the mode: plain free
    // play returns to the play mode chooser, while training or map mode returns to the main menu.
    // For "bonus" the expected screen is the one already shown, so the key must leave it in place.
    const Case cases[] = {
        {"difficulty", false, false, MainMenu::CLASS_NAME},
        {"gallery", false, false, MainMenu::CLASS_NAME},
        {"map", false, false, MainMenu::CLASS_NAME},
        {"playMode", false, false, GameDifficulty::CLASS_NAME},
        {"levels", false, false, GamePlayMode::CLASS_NAME},
        {"levels", true, false, MainMenu::CLASS_NAME},
        {"levels", false, true, MainMenu::CLASS_NAME},
        {"credits", false, false, MainMenu::CLASS_NAME},
        {"bonus", false, false, OverlayScreen::CLASS_NAME},
        {"slots", false, false, MainMenu::CLASS_NAME},
    };
    // The gallery's first-visit hint would take the key for itself.
    LocalStorage::getInstance(Root::GAME_ID).setGalleryHintSeen(true);
    for (const auto& c : cases) {
        // Both switches are written for every row, so no row inherits the mode of the row before
        // it, and they are set before the page is opened.
        Root::TRAINING_MODE = c.training;
        Config::getInstance().levelsMapMode = c.mapMode;
        root()->loadPageByID(c.page);
        back();
        EXPECT_EQ(screen(), c.after) << c.page << (c.training ? " training" : "");
    }
}

TEST_F(RouterTest, BackspaceActsAsTheBackKey) {
    root()->loadPageByID("difficulty");
    platform::runtime::Application::instance().keyDown(Root::KEY_BACKSPACE);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
}

TEST_F(RouterTest, BackOnTheMainMenuAddsOneQuitDialogWhichThenSwallowsTheKey) {
    ASSERT_EQ(screen(), MainMenu::CLASS_NAME);
    back();
    EXPECT_EQ(quitDialogs(), 1);
    EXPECT_TRUE(root()->onBackButtonPressed);
    back();
    // One frame runs before the count, so a dialog added or removed a frame late would show up as
    // well.
    loop.runFrames(1);
    EXPECT_EQ(quitDialogs(), 1) << "the dialog's empty close holds the key";
    EXPECT_TRUE(root()->onBackButtonPressed);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
}

TEST_F(RouterTest, BackFromTheLevelLeavesTheLevelForTheSelector) {
    // With map mode off the level selector is LevelSelect. The free play choice comes first, so
    // that the level is opened in that mode and not in the campaign.
    Config::getInstance().levelsMapMode = false;
    current<MainMenu>().freePlay();
    root()->loadPageByID("game");
    back();
    EXPECT_EQ(screen(), LevelSelect::CLASS_NAME);
}

TEST_F(RouterTest, ChooserEventsAreArmedAlongTheFreePlayPath) {
    for (const char* e : {"difficultySelected", "gamePlayModeSelected", "gameLevelSelected"})
        EXPECT_FALSE(root()->isArmed(e)) << e;
    current<MainMenu>().freePlay();
    ASSERT_EQ(screen(), GameDifficulty::CLASS_NAME);
    EXPECT_TRUE(root()->isArmed("difficultySelected"));

    current<GameDifficulty>().choose("hard");
    EXPECT_EQ(Root::DIFFICULTY, "hard");
    // A choice disarms its own event and arms the next one in the same step, so at this point only
    // the play mode event can move the game on.
    EXPECT_FALSE(root()->isArmed("difficultySelected"));
    EXPECT_TRUE(root()->isArmed("gamePlayModeSelected"));
    ASSERT_EQ(screen(), GamePlayMode::CLASS_NAME);

    current<GamePlayMode>().choose("text");
    EXPECT_EQ(Root::GAME_PLAY_MODE, "text");
    ASSERT_EQ(screen(), LevelSelect::CLASS_NAME);

    // The level travels as an int32_t payload and ends up in CURRENT_GAME_LEVEL. The same event
    // sent from the campaign's map sets CURRENT_MAP_LEVEL instead, as a later test shows.
    current<LevelSelect>().dispatchEventWith(LevelSelect::GAME_LEVEL_SELECTED, true, int32_t(3));
    EXPECT_EQ(screen(), Game::CLASS_NAME);
    EXPECT_EQ(Root::CURRENT_GAME_LEVEL, 3);
}

TEST_F(RouterTest, BackFromThePlayModeChooserRearmsTheDifficulty) {
    current<MainMenu>().freePlay();
    current<GameDifficulty>().choose("easy");
    // Going back must arm the difficulty event again, since the first choice disarmed it. Without
    // that, "hard" would be ignored and the chooser would stay on the screen.
    back();
    ASSERT_EQ(screen(), GameDifficulty::CLASS_NAME);
    current<GameDifficulty>().choose("hard");
    EXPECT_EQ(screen(), GamePlayMode::CLASS_NAME);
}

TEST_F(RouterTest, ADifficultyFromAChooserOpenedByPageIdAfterAChoiceIsIgnored) {
    current<MainMenu>().freePlay();
    current<GameDifficulty>().choose("easy");
    // Opening the chooser by page id does not arm its event, and the earlier choice of "easy" has
    // already used it up. The second choice therefore changes neither the screen nor the
    // difficulty.
    root()->loadPageByID("difficulty");
    current<GameDifficulty>().choose("hard");
    EXPECT_EQ(screen(), GameDifficulty::CLASS_NAME);
    EXPECT_EQ(Root::DIFFICULTY, "easy");
}

TEST_F(RouterTest, TrainingAndTheCampaignGoStraightToTheirLevelSelector) {
    current<MainMenu>().campaign();
    EXPECT_EQ(screen(), map::Map::CLASS_NAME);
    EXPECT_TRUE(root()->isArmed("gameLevelSelected"));
    current<map::Map>().dispatchEventWith("gameLevelSelected", true, int32_t(7));
    EXPECT_EQ(Root::CURRENT_MAP_LEVEL, 7);

    // Training skips both choosers, so it has to fill in their results itself: "easy" for the
    // difficulty and "normal" for the play mode.
    root()->loadPageByID("difficulty");
    current<GameDifficulty>().training();
    EXPECT_EQ(screen(), map::Map::CLASS_NAME) << "map mode was taken from the configuration";
    EXPECT_TRUE(Root::TRAINING_MODE);
    EXPECT_EQ(Root::DIFFICULTY, "easy");
    EXPECT_EQ(Root::GAME_PLAY_MODE, "normal");
}

TEST_F(RouterTest, NextLevelInFreePlayRaisesAndSavesTheLevelsPlayed) {
    current<MainMenu>().freePlay();
    // The starting values tell two rules apart. From level 4 the game moves to 5, and the levels
    // played go from 3 straight to 5, the number of the new level, where adding one would give 4.
    // The score of 12 falls back to 0 for the new level.
    Root::CURRENT_GAME_LEVEL = 4;
    Root::LEVELS_PLAYED = 3;
    Root::GAME_SCORE = 12;
    root()->currentScreen->dispatchEventWith("nextLevel", true);
    EXPECT_EQ(Root::CURRENT_GAME_LEVEL, 5);
    EXPECT_EQ(Root::LEVELS_PLAYED, 5);
    EXPECT_EQ(Root::GAME_SCORE, 0);
    EXPECT_EQ(root()->storage->levelsPlayed, 5);
    EXPECT_EQ(screen(), Game::CLASS_NAME);
}

TEST_F(RouterTest, DetoursReturnToTheirStartPage) {
    current<MainMenu>().openPage("minigames");
    EXPECT_EQ(root()->unlockScreenInitiatorID, "mainMenu");
    ASSERT_EQ(screen(), MiniGames::CLASS_NAME);
    loop.runFor(1500);
    back();
    // The chooser's buttons slide out first.
    loop.runFor(2000);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
    EXPECT_FALSE(root()->show3rdPartyAd);

    // The start page is written directly here to stand for a detour begun at the level selector.
    // Backing out of the mini-game passes through the mini-games menu, and the second back must
    // still find "levels" and not that menu.
    root()->unlockScreenInitiatorID = "levels";
    root()->loadPageByID("mini_game");
    back();
    EXPECT_EQ(screen(), MiniGames::CLASS_NAME) << "the mini-game host opens the mini-games menu";
    loop.runFor(1500);
    back();
    loop.runFor(2000);
    EXPECT_EQ(screen(), LevelSelect::CLASS_NAME);
}

TEST_F(RouterTest, ARoundTripOfScreensLeavesNothingBehind) {
    auto* display = platform::gpu::GpuRuntime::current();
    ASSERT_NE(display, nullptr);
    // The daily-reward button's shimmer is an endless cycle whose pending step depends on
    // where in the cycle it is; with the reward taken the menu has none, so the counts compare
    // once the menu's entrance has played.
    root()->storage->recordLoterryAvailableDate();
    // The menu is built anew after the reward date was recorded, because the menu already on
    // screen was made while the reward was available.
    root()->loadPageByID("mainMenu");
    loop.runFor(3000);
    int objects = platform::gpu::DisplayObject::liveCount();
    int textures = platform::gpu::TextureSource::liveCount();
    size_t clockEntries = display->clock().size();
    size_t tweens = platform::tween::TweenClock::shared().size();
    size_t calls = loop.pendingCalls();
    // The pages are loaded back to back without running the loop, so each screen is torn down
    // before its opening animations have had any time to run. The list ends on the main menu, the
    // same page the baseline was counted on.
    for (const char* page : {"credits", "difficulty", "playMode", "levels", "gallery", "map",
                             "slots", "minigames", "mini_game", "game", "unlock", "mainMenu"})
        root()->loadPageByID(page);
    // The quit dialog is part of the tour too. It gets a second to open, is cancelled by touch,
    // and gets a second and a half to go away before the counts are compared.
    back();
    loop.runFor(1000);
    ASSERT_EQ(quitDialogs(), 1);
    cancelQuitDialog();
    loop.runFor(1500);
    // The counts must be equal and not merely close. A difference in the first two means display
    // objects or textures that were kept alive or lost; one in the last three means an animation
    // or a delayed call still waiting.
    EXPECT_EQ(platform::gpu::DisplayObject::liveCount(), objects);
    EXPECT_EQ(platform::gpu::TextureSource::liveCount(), textures);
    EXPECT_EQ(display->clock().size(), clockEntries);
    EXPECT_EQ(platform::tween::TweenClock::shared().size(), tweens);
    EXPECT_EQ(loop.pendingCalls(), calls);
}

TEST_F(RouterTest, UpdateRebuildsTheCurrentScreen) {
    root()->loadPageByID("levels");
    // This raw pointer is kept for its address alone and must not be followed after update(),
    // which replaces the screen.
    auto before = root()->currentScreen.get();
    root()->update();
    EXPECT_EQ(screen(), LevelSelect::CLASS_NAME);
    EXPECT_NE(root()->currentScreen.get(), before);
}

TEST_F(RouterTest, CoinsAreSavedAtOnceAndAnnounced) {
    // The starting amount is set before the listener is added, so its own event is not counted.
    // The next change takes 10 to 15 and must give exactly one event, with the stored value
    // already 15 and no frame run.
    Root::setNumTokens(10);
    int updates = 0;
    auto h = root()->stage()->addEventListener("coinupdate", [&](auto&) { ++updates; });
    Root::setNumTokens(Root::numTokens() + 5);
    EXPECT_EQ(root()->storage->numTokens, 15);
    EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace hidden_objects
