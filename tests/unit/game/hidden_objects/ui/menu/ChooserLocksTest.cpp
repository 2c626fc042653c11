/*
 * Drives the difficulty and play mode choosers through the real screen flow and checks which
 * buttons are locked and how a locked one is bought open. Locks come from two Config flags and the
 * lists in LocalStorage, so a test sets the flags, calls initLocks and only then loads the page.
 * Pressing a locked button opens an unlock panel over the chooser; a purchase takes tokens, clears
 * the saved lock and rebuilds the screen. Both flags are shared state and are turned off again at
 * the end.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/screens/GameDifficulty.h"
#include "game/hidden_objects/screens/GamePlayMode.h"
#include "game/hidden_objects/ui/buttons/MainMenuButton.h"
#include "ui/UiFixture.h"

namespace hidden_objects::screens {
namespace {

using overlays::unlock::TokensGenericUnlock;
using testing_support::UiFixture;
using ui::buttons::MainMenuButton;

struct ChooserLocksTest : UiFixture {
    // Looks the button up on whichever screen is current, and both choosers have a "normal". The
    // pointer belongs to that screen, so it must be fetched again after a page load or rebuild.
    MainMenuButton* button(const std::string& id) {
        auto* screen =
            dynamic_cast<platform::gpu::DisplayObjectContainer*>(root()->currentScreen.get());
        auto* level = dynamic_cast<platform::gpu::DisplayObjectContainer*>(
            screen->getChildByName("buttonLevel"));
        return level ? dynamic_cast<MainMenuButton*>(level->getChildByName(id)) : nullptr;
    }
    // The panel is a direct child of the chooser's screen, so a null result is how the tests see
    // that it has closed.
    TokensGenericUnlock* panel() {
        auto* screen =
            dynamic_cast<platform::gpu::DisplayObjectContainer*>(root()->currentScreen.get());
        for (const auto& child : screen->children())
            if (auto* p = dynamic_cast<TokensGenericUnlock*>(child.get()))
                return p;
        return nullptr;
    }
    /// The difficulty chooser the way a player reaches it: "Free Play" on the main menu.
    void openDifficulties() {
        root()->loadPageByID("mainMenu");
        loop.runFor(2500);
        press("play_free");
        loop.runFor(2000);
        ASSERT_EQ(screen(), GameDifficulty::CLASS_NAME);
    }
    // Fires the trigger event on the inner skinned button in place of a touch, then runs 1 s so
    // that the panel or page change can follow.
    void press(const std::string& id) {
        button(id)->skinned().dispatchEventWith(platform::gpu::ui::SkinnedButton::TRIGGERED);
        loop.runFor(1000);
    }
};

TEST_F(ChooserLocksTest, LocksFollowTheFlagsAndTheSavedLists) {
    auto& config = Config::getInstance();
    // Off comes first, then on, so the second pass also shows that initLocks locks entries that
    // were open a moment before.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        config.lock_difficulty = config.lock_playModes = on;
        LocalStorage::getInstance(Root::GAME_ID).initLocks();
        root()->loadPageByID("difficulty");
        loop.runFor(2000);
        ASSERT_NE(button("normal"), nullptr);
        EXPECT_FALSE(button("easy")->locked);
        EXPECT_EQ(button("normal")->locked, on);
        EXPECT_EQ(button("hard")->locked, on);
        EXPECT_FALSE(button(Root::TRAINING_GAME)->locked) << "practice starts open";
        root()->loadPageByID("playMode");
        loop.runFor(2000);
        EXPECT_FALSE(button("normal")->locked);
        for (const char* mode : {"silhouette", "text", "random"})
            EXPECT_EQ(button(mode)->locked, on) << mode;
    }
    config.lock_difficulty = config.lock_playModes = false;
}

TEST_F(ChooserLocksTest, ALockedDifficultyOpensThePanelAndBuyingOpensIt) {
    auto& config = Config::getInstance();
    config.lock_difficulty = true;
    LocalStorage::getInstance(Root::GAME_ID).initLocks();
    openDifficulties();
    // 150 is too little for "hard" at 200 but enough for "normal", whose price is 100 going by the
    // 50 left after buying it. One balance thus shows both views of the panel.
    Root::setNumTokens(150);
    press("hard");
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->price(), 200);
    EXPECT_FALSE(panel()->showsBuyView()) << "too few coins";
    EXPECT_EQ(screen(), GameDifficulty::CLASS_NAME) << "the chooser does not leave";
    panel()->close();
    loop.runFor(1000);
    EXPECT_EQ(panel(), nullptr);

    press("normal");
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(root()->unlockScreenInitiatorID, "difficulty");
    ASSERT_TRUE(panel()->showsBuyView());
    tap(*panel()->view()->getChildByName("Buy"));
    // Leaves time for the purchase to finish and the chooser to be rebuilt; the checks that follow
    // look at the new buttons.
    loop.runFor(5000);
    EXPECT_EQ(Root::numTokens(), 50);
    EXPECT_FALSE(LocalStorage::getInstance(Root::GAME_ID).isDifficultyLocked("normal"));
    ASSERT_EQ(screen(), GameDifficulty::CLASS_NAME);
    EXPECT_FALSE(button("normal")->locked) << "rebuilt open";

    // The same press that opened the panel before now moves on to the play modes, so the rebuilt
    // buttons are wired up as well as unlocked.
    press("normal");
    loop.runFor(2000);
    EXPECT_EQ(screen(), GamePlayMode::CLASS_NAME) << "the rebuilt chooser leaves for the modes";
    config.lock_difficulty = false;
}

}  // namespace
}  // namespace hidden_objects::screens
