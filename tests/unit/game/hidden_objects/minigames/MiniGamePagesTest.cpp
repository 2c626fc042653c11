/*
 * Drives the mini-game chooser, the credits page and the overlay previews through the running UI,
 * and checks both what is shown and what is stored. Tests load a page by id on the root, run the
 * loop so that transitions can play, then look up children by name or compare the current screen's
 * class name. Config, the token balance, LocalStorage and Engine::isFreeGame are shared beyond a
 * single page, so a test sets what it depends on before loading.
 */
#include "PairsFixture.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/screens/Credits.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/screens/OverlayScreen.h"
#include "game/hidden_objects/screens/map/Map.h"
#include "platform/gpu/text/TextField.h"

namespace hidden_objects::screens {
namespace {

struct MiniGamePagesTest : minigames::pairs::PairsFixture {
    std::vector<std::string> buttonIds() {
        std::vector<std::string> out;
        for (const auto& b : current<MiniGames>().buttons())
            out.push_back(b->id);
        return out;
    }
    void openChooser() {
        root()->loadPageByID("minigames");
        // Gives the page time to open and its buttons time to slide in before a test taps them.
        loop.runFor(1500);
    }
};

TEST_F(MiniGamePagesTest, TheChooserListsTheGamesSwitchedOnInTheFilesOrder) {
    auto& config = Config::getInstance();
    openChooser();
    EXPECT_EQ(buttonIds(), (std::vector<std::string>{"match3", "pairs"}));
    // The list sets the order, and an entry that is not offered is passed over: "slots" gets no
    // button. The page is loaded again after each change so that its buttons are built from the
    // new settings.
    config.minigames_xml = {"slots", "pairs", "match3"};
    openChooser();
    EXPECT_EQ(buttonIds(), (std::vector<std::string>{"pairs", "match3"}));
    config.includeMatch3 = false;
    openChooser();
    EXPECT_EQ(buttonIds(), (std::vector<std::string>{"pairs"}));
    // The one button left still slides in, and the close button after it.
    EXPECT_EQ(current<MiniGames>().entrance()->duration(), 42 + 3 * 13.5);
}

TEST_F(MiniGamePagesTest, TheChooserReturnsToThePageThatOpenedIt) {
    for (const char* from : {"map", "mainMenu"}) {
        SCOPED_TRACE(from);
        // Closing leads back to the page named here. The ad flag is raised again in both passes,
        // because a pass ends with it lowered.
        root()->unlockScreenInitiatorID = from;
        root()->show3rdPartyAd = true;
        openChooser();
        tapNamed(*root()->currentScreen, "closeBtn");
        loop.runFor(2500);
        EXPECT_EQ(screen(),
                  std::string(from) == "map" ? map::Map::CLASS_NAME : MainMenu::CLASS_NAME);
        EXPECT_FALSE(root()->show3rdPartyAd);
    }
}

TEST_F(MiniGamePagesTest, AChoiceIsKeptAndOpensTheHostWithThatGame) {
    openChooser();
    tapNamed(*root()->currentScreen, "pairs");
    // Two frames are too few for the host to appear, so the chooser is still current;
    // waitForHost() then runs until the screen changes.
    loop.runFrames(2);
    EXPECT_EQ(screen(), MiniGames::CLASS_NAME) << "after the buttons slide out";
    waitForHost();
    EXPECT_EQ(MiniGames::SELECTED_GAME, "pairs");
    EXPECT_NE(game(), nullptr);
}

TEST_F(MiniGamePagesTest, OutsideCoinModeTheTextsSpeakOfNoCoins) {
    Engine::isFreeGame = false;
    root()->useCoins = false;
    openChooser();
    auto* sub =
        dynamic_cast<platform::gpu::text::TextField*>(find(*root()->currentScreen, "subheading"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->text(), "Enjoy these \nfun minigames.");
    // isFreeGame is static and outlives the test, so it is put back for the tests that follow.
    Engine::isFreeGame = true;
    root()->useCoins = true;
}

TEST_F(MiniGamePagesTest, TheCreditsShowTheConfiguredTextAndLeadToTheMainMenu) {
    Config::getInstance().creditsContent = "Made by the lantern makers";
    root()->loadPageByID("credits");
    loop.runFor(1000);
    auto* text =
        dynamic_cast<platform::gpu::text::TextField*>(find(*root()->currentScreen, "creditsText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Made by the lantern makers");
    root()->navigateBack();
    loop.runFrames(2);
    EXPECT_EQ(screen(), MainMenu::CLASS_NAME);
    // Empty text must not stop the page from being built, so the close button is looked up on a
    // fresh load.
    Config::getInstance().creditsContent.clear();
    root()->loadPageByID("credits");
    loop.runFor(1000);
    EXPECT_NE(find(*root()->currentScreen, "closeBtn"), nullptr) << "an empty panel still closes";
}

TEST_F(MiniGamePagesTest, APreviewedResultPaysAndRecordsNothingReal) {
    Root::setNumTokens(500);
    auto& storage = LocalStorage::getInstance(Root::GAME_ID);
    // Both values are copies, so they keep the state from before the preview for the comparisons
    // below.
    const auto saved = storage.store().data();
    const auto levels = root()->mapLevels_arr;
    root()->loadPageByID("gameOver");
    loop.runFor(4000);
    EXPECT_EQ(screen(), OverlayScreen::CLASS_NAME);
    // The payout is temporary: the balance is above 500 while the panel shows and 500 again once
    // the main menu is loaded.
    EXPECT_GT(Root::numTokens(), 500) << "the result pays its coins on the panel";
    EXPECT_EQ(storage.store().data(), saved) << "the preview's store never writes";
    root()->loadPageByID("mainMenu");
    loop.runFrames(2);
    EXPECT_EQ(Root::numTokens(), 500);
    // Compares addresses: after the preview getInstance() has to return the very same object as
    // before, not an equal one.
    EXPECT_EQ(&LocalStorage::getInstance(Root::GAME_ID), &storage);
    EXPECT_EQ(storage.numTokens, 500);
    EXPECT_EQ(storage.store().data(), saved);
    // Stops the test on a size mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(root()->mapLevels_arr.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(root()->mapLevels_arr[i].highScore, levels[i].highScore) << i;
}

TEST_F(MiniGamePagesTest, EveryPreviewIdShowsItsPanelAndAnUnknownOneNothing) {
    for (const char* id : {"gameOverlay", "bonus", "gameOver", "quit", "slotUnavail", "coinsInfo",
                           "unlockLev", "unlock", "story", "gameHelp", "moreHints", "nothing"}) {
        SCOPED_TRACE(id);
        root()->loadPageByID(id);
        loop.runFor(500);
        // The unknown id opens an OverlayScreen too, so the number of overlays among its direct
        // children is what tells the cases apart.
        auto& s = current<OverlayScreen>();
        int overlays = 0;
        for (const auto& child : s.children())
            overlays += dynamic_cast<overlays::Overlay*>(child.get()) ? 1 : 0;
        EXPECT_EQ(overlays, std::string(id) == "nothing" ? 0 : 1);
    }
    // Leaves the last preview through the main menu, the step that brings back the balance in the
    // test above, before the fixture is torn down.
    root()->loadPageByID("mainMenu");
    loop.runFrames(2);
}

}  // namespace
}  // namespace hidden_objects::screens
