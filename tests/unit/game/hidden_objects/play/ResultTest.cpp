// The level result as the player meets it: its buttons, the level unlock it offers, and,
// inside the host, the triple-coins video, the after-level advert and the host's awards.
#include "play/ResultFixture.h"

#include "game/dazavirov/events/QMGameEvent.h"
#include "game/hidden_objects/AdController.h"
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/ui/coins/CoinCounter.h"

namespace hidden_objects::testing_support {
namespace {

using dazavirov::DAZaviROV;
using dazavirov::events::QMGameEvent;
using overlays::unlock::TokensGenericUnlock;
using overlays::unlock::TokensLevelUnlock;
using platform::value::Value;

struct ResultTest : ResultFixture {
    void TearDown() override {
        // The advert counters are static and outlive the engine; without the reset, one test's
        // levels would count towards the next test's adverts.
        AdController::resetCounters();
        ResultFixture::TearDown();
    }
    // Null means that no such panel is up, which the tests use to check both its opening and its
    // closing.
    TokensLevelUnlock* unlockPanel() {
        return dynamic_cast<TokensLevelUnlock*>(find(*root(), "TokensLevelUnlock"));
    }
    /// Wins level 0 with the next level locked and a balance that covers its price, then
    /// presses "Next Level".
    void askForTheLockedNextLevel() {
        platform::runtime::Random::seed(16);
        startGame();
        winLevel();
        // Lock and balance are set after the win and right before the press, so the tests can
        // count from exactly 5000 coins.
        Root::NUM_LEVELS_UNLOCKED = 0;
        Root::setNumTokens(5000);
        press("nextLevel");
        run(1500);
    }
    // Delivers a host message straight to the bridge's handler, with an empty argument list.
    void hostSays(const char* message) { DAZaviROV::onContainerMessage(message, {}); }
    /// The shipped pacing with one after-level advert per level and the result's switches.
    void configure(bool videoButtons) {
        // The tests call this between startHosted and winLevel, because the switches must be in
        // place before the result is built.
        auto& config = Config::getInstance();
        config.lock_levels = true;
        config.ad_useAdVideoButtons = videoButtons;
        config.ad_showAfterEachXLevels = 1;
    }
};

TEST_F(ResultTest, NextLevelOnALockedLevelOffersItsUnlockAndACancelKeepsTheResult) {
    askForTheLockedNextLevel();
    ASSERT_NE(unlockPanel(), nullptr) << "the level unlock panel is up";
    EXPECT_EQ(screen(), screens::Game::CLASS_NAME);
    // Names the place that asked for the unlock.
    EXPECT_EQ(root()->unlockScreenInitiatorID, "levels");
    press("Cancel");
    run(2000);
    EXPECT_EQ(unlockPanel(), nullptr);
    EXPECT_EQ(TokensGenericUnlock::lastUserAction, TokensGenericUnlock::USER_ACTION_LEAVE);
    EXPECT_EQ(screen(), screens::Game::CLASS_NAME) << "the result stays";
    ASSERT_NE(button("nextLevel"), nullptr);
    // After a cancel the button is still there but disabled, so the way on from this result is the
    // main menu.
    EXPECT_FALSE(button("nextLevel")->enabled());
    EXPECT_EQ(Root::numTokens(), 5000);
    press("resultMainMenu");
    run(1500);
    EXPECT_EQ(screen(), screens::MainMenu::CLASS_NAME);
}

TEST_F(ResultTest, BuyingTheLockedNextLevelPlaysIt) {
    askForTheLockedNextLevel();
    ASSERT_NE(unlockPanel(), nullptr);
    // The price is read while the panel is up, because the purchase closes it.
    const int32_t price = unlockPanel()->price();
    press("Buy");
    run(4000);
    EXPECT_EQ(Root::numTokens(), 5000 - price);
    // The value rises from 0 to 1, which opens the level with index 1, the one played next.
    EXPECT_EQ(Root::NUM_LEVELS_UNLOCKED, 1);
    EXPECT_EQ(screen(), screens::Game::CLASS_NAME);
    EXPECT_EQ(root()->currentLevel(), 1u);
    EXPECT_EQ(current<screens::Game>().gameOverOverlay, nullptr) << "a new level";
}

TEST_F(ResultTest, TheTripleCoinsQuestionNamesTheResultsOwnTexts) {
    startHosted();
    configure(true);
    winLevel();
    // The main menu asked before, with its own texts; the result asks last.
    const auto asked = callsOf("isRewardedVideoAvailable");
    ASSERT_FALSE(asked.empty());
    // The last question is taken, since the list also holds the one from the menu. Its length is
    // asserted before the elements are indexed.
    const auto& args = asked.back().args;
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0].asText(), "achievement");
    EXPECT_EQ(args[1].asText(), "Level Complete");
    EXPECT_EQ(args[2].asText(), "3x coins earned");
    EXPECT_EQ(args[3].asText(), "3x coins earned!");
}

// The level pays 9 coins at once and the video adds 18, so the balance ends 27 above its start.
// Only the first completion message may pay.
TEST_F(ResultTest, TheOfferButtonPlaysTheVideoAndItsRewardTriplesTheCoinsOnce) {
    startHosted();
    configure(true);
    const int32_t before = Root::numTokens();
    auto& result = winLevel();
    EXPECT_EQ(callsOf("showAdvertisement").size(), 1u) << "the after-level advert is asked for";
    ASSERT_NE(button("3xBonus"), nullptr);
    EXPECT_TRUE(button("3xBonus")->enabled());
    EXPECT_EQ(Root::numTokens(), before + 9);
    press("3xBonus");
    EXPECT_EQ(callsOf("requestRewardedVideo").size(), 1u);
    // The button is disabled as soon as the video is requested, so a second press cannot ask for
    // another.
    EXPECT_FALSE(button("3xBonus")->enabled());
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    // The two waits pin the payment to 500 ms after the message: nothing at 499, everything one
    // millisecond later.
    run(499);
    EXPECT_EQ(Root::numTokens(), before + 9);
    run(1);
    EXPECT_EQ(Root::numTokens(), before + 27);
    EXPECT_EQ(result.wonCoinsCounter->amount(), 27);
    // A repeated message must change nothing. The 5000 ms leave time for a wrong late payment to
    // appear and for the counters to finish.
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    run(5000);
    EXPECT_EQ(Root::numTokens(), before + 27);
    EXPECT_EQ(result.totalCoinsCounter->amount(), before + 27);
}

TEST_F(ResultTest, WithoutTheOfferButtonTheVideoStartsByItselfAndNoAdvertIsAsked) {
    startHosted();
    configure(false);
    winLevel();
    EXPECT_EQ(button("3xBonus"), nullptr);
    // Nobody pressed anything: with the button switched off, reaching the result is enough to
    // request the video, and this replaces the advert.
    EXPECT_EQ(callsOf("requestRewardedVideo").size(), 1u);
    EXPECT_TRUE(callsOf("showAdvertisement").empty());
    const auto events = logEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Show Reward video"), events.end());
    // A failed video pays nothing and asks for no advert in its place.
    const int32_t coins = Root::numTokens();
    hostSays(QMGameEvent::REWARD_VIDEO_FAIL);
    run(1000);
    EXPECT_EQ(Root::numTokens(), coins);
    EXPECT_TRUE(callsOf("showAdvertisement").empty());
}

TEST_F(ResultTest, AfterTheLevelsAdvertTheResultCountsUpTheHostsAward) {
    // Set before the start, so the host answers no to every question about a video, the menu's
    // included.
    hostHasVideo = false;
    startHosted();
    configure(true);
    const int32_t before = Root::numTokens();
    auto& result = winLevel();
    ASSERT_EQ(callsOf("showAdvertisement").size(), 1u);
    const auto events = logEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "3rdPartyAdlevelEnd"), events.end());
    // Without a video the button is still shown, but it cannot be pressed.
    EXPECT_FALSE(button("3xBonus")->enabled());
    const auto listen = callsOf("listenForCurrencyEvent");
    ASSERT_EQ(listen.size(), 1u);
    // The game passed a callback as the first argument. Calling the recorded value plays the
    // host's part and awards 25 coins.
    listen[0].args.at(0).call({Value(25)});
    run(5000);
    // The level's 9 coins and the host's 25 add up, so the balance rises by 34, and the counter on
    // the result must show the same sum.
    EXPECT_EQ(Root::numTokens(), before + 9 + 25);
    EXPECT_EQ(result.totalCoinsCounter->amount(), before + 9 + 25);
}

TEST_F(ResultTest, ATripleRewardThatComesAfterTheResultClosedStillPaysOnce) {
    startHosted();
    configure(true);
    const int32_t before = Root::numTokens();
    winLevel();
    press("3xBonus");
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    // The press comes straight after the message, inside the 500 ms before the payment, so the
    // reward has to survive the removal of the result that asked for it.
    press("resultMainMenu");
    run(1500);
    EXPECT_EQ(screen(), screens::MainMenu::CLASS_NAME);
    EXPECT_EQ(Root::numTokens(), before + 27);
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    run(1000);
    EXPECT_EQ(Root::numTokens(), before + 27);
    // A fresh read shows that the late reward was saved and not only added in memory.
    LocalStorage::resetInstance();
    EXPECT_EQ(LocalStorage::getInstance(Root::GAME_ID).numTokens, before + 27);
}

TEST_F(ResultTest, ItsDiagnosticLinesGoToTheDebugLogNotToAnalytics) {
    startHosted();
    configure(true);
    winLevel();
    Root::NUM_LEVELS_UNLOCKED = 0;
    press("nextLevel");
    run(500);
    // Neither text may occur anywhere in an analytics event, not just at its start.
    for (const auto& event : logEvents()) {
        EXPECT_EQ(event.find("Level result"), std::string::npos) << event;
        EXPECT_EQ(event.find("Next level"), std::string::npos) << event;
    }
    bool result = false;
    bool locked = false;
    for (const auto& line : debugLines()) {
        // rfind with position 0 tests whether the line begins with the text. Once a flag is true,
        // the remaining lines cannot clear it.
        result = result || line.rfind("Level result: score 900", 0) == 0;
        // The log counts levels from one, so the locked level with index 1 appears as 2.
        locked = locked || line.rfind("Next level 2 is locked", 0) == 0;
    }
    EXPECT_TRUE(result);
    EXPECT_TRUE(locked);
}

}  // namespace
}  // namespace hidden_objects::testing_support
