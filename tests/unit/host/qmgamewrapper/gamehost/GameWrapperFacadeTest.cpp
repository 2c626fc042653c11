/*
 * Checks how GameWrapper turns a game's requests into calls on the ad managers, the game services
 * and the signaller. Requests come in two ways: as named events through onGameApiEvent, and as
 * functions looked up by name in the facade value. The fakes and the bound signaller all append to
 * one shared list of strings, so a test compares both what was called and in which order. The
 * managers hang on static members of QMGameWrapper, which is why the fixture sets and resets them
 * around each test. A test calls make first, because the facade and the services belong to the
 * wrapper it creates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/apis/QMCoinsAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/IPublisherRewardManager.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"
#include "host/wrappertools/WrapperTools.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Folders.h"
#include "platform/sys/RatingPrompt.h"

namespace qmgamewrapper {
namespace {

using platform::value::List;
using platform::value::Value;
using Strings = std::vector<std::string>;

/// Every call any fake below receives, in order, as "who:what".
Strings calls;

// Records the location and leaves out the flag. The methods with empty bodies leave no trace, so a
// test cannot tell whether they were called.
struct FakeInterstitials : adservices::IInterstitialAdManager {
    void showAd(const std::string& location, bool) override { calls.push_back("ads:" + location); }
    void receiveGameState(const std::string& s) override { calls.push_back("ads state:" + s); }
    void gameEnd() override { calls.push_back("ads:gameEnd"); }
    void includeAdProvider(std::shared_ptr<adservices::AdNetworkBase>) override {}
    void showBackupAd() override {}
};

// One object stands behind both interfaces, so the publisher calls reach it through the same
// rewardAdManager pointer. The prefixes "rewards" and "publisher" in the record show which kind of
// call arrived.
struct FakeRewards : adservices::IRewardAdManager, adservices::IPublisherRewardManager {
    // Writes down all four arguments, so the values filled in when the game passes none become
    // visible.
    bool isRewardedVideoAvailable(const std::string& a, const std::string& b, const std::string& c,
                                  const std::string& d) override {
        calls.push_back("rewards:available " + a + "," + b + "," + c + "," + d);
        return true;
    }
    bool isRewardedVideoAvailableFiltered(const std::string&, const std::string&) override {
        return true;
    }
    void pause() override { calls.push_back("rewards:pause"); }
    void resume() override { calls.push_back("rewards:resume"); }
    void requestRewardedVideo() override {}
    void requestRewardedVideoFiltered(const std::string&, const std::string&) override {}
    void supplyRewardUI(ShowRewardUI) override {}
    void listenForCurrencyEvent(CurrencyCallback) override {}
    void customOptIn(bool) override {}
    void customOptInFiltered(bool, const std::string&) override {}
    void includeAdProvider(std::shared_ptr<adservices::AdNetworkBase>) override {}
    void videoSuccess(const adservices::AdNetworkBase&, adservices::RewardRequestId) override {}
    void videoFail(const adservices::AdNetworkBase&, adservices::RewardRequestId) override {}
    void showCurrencyOffer() override {}
    void showNativeOverlayAd(double, double, double, double, bool, bool) override {}
    // The coordinates are whole numbers here, so a box at 10.7, 20.2 is recorded as "10,20".
    void showNativeAd(int32_t x, int32_t y) override {
        calls.push_back("publisher:box " + std::to_string(x) + "," + std::to_string(y));
    }
    void showNextNativeAd() override {}
    void removeNativeAd() override { calls.push_back("publisher:remove box"); }
    void showMoreGames() override { calls.push_back("publisher:more games"); }
    void changeMediabrixZone(const std::string&, const std::string&, const std::string&, bool,
                             const std::string&) override {}
    void reportGameState(const std::string& s) override { calls.push_back("publisher state:" + s); }
};

struct FakeService : IGameServicesAPI {
    void initialize() override {}
    std::string getName() override { return "fake"; }
    void openOverlay() override {}
    void displayScoreboard(const std::string& id) override { calls.push_back("board:" + id); }
    void hideScoreboard() override {}
    // The score goes through Value so that a whole number is written as "1200", without decimals.
    void submitScore(const std::string& id, double score, const std::string&) override {
        calls.push_back("score:" + id + "=" + Value(score).toString());
    }
    void displayAchievements() override {}
    void grantAchievement(const std::string& id) override { calls.push_back("grant:" + id); }
    // Knows the single achievement "won", which lets a test tell an answer from this service apart
    // from the default answer false.
    bool hasAchievement(const std::string& id) override { return id == "won"; }
    void receiveGameState(const std::string& s) override { calls.push_back("services state:" + s); }
    bool disableAds() override { return false; }
};

/// The game host of a store build (or of the desktop) without a game loaded, on the virtual
/// clock, with fake ad managers and game services; the game's calls go through its facade.
class GameWrapperFacadeTest : public ::testing::Test {
protected:
    // The record is a variable of the file and outlives a test, so it is emptied here before
    // anything can add to it.
    void SetUp() override {
        calls.clear();
        platform::runtime::Folders::configure(app.path(), app.path(), app.path());
        settings("");
        QMGameWrapper::interstitialAdManager = std::make_shared<FakeInterstitials>();
    }
    // The wrapper goes first, while the managers it may use still exist. The rest is state shared
    // by the whole process, such as configuration variables, extensions and the coin login, which
    // would otherwise leak into the next test.
    void TearDown() override {
        wrapper.reset();
        QMGameWrapper::interstitialAdManager.reset();
        QMGameWrapper::rewardAdManager.reset();
        GameConfig::variables.clear();
        platform::ext::ExtensionRegistry::clear();
        apis::QMCoinsAPI::reset();
    }
    static void settings(const std::string& texts) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }
    // Builds the wrapper and takes the facade from it, so call and withServices work only after
    // this. The signaller entry lands in the same record as the fakes, which shows whether a
    // command is passed on before or after the host acted on it.
    GameWrapper& make(std::shared_ptr<AppContext> context = AppContext::googlePlayContext()) {
        wrapper = std::make_unique<GameWrapper>(display, platform::classic::Rect{0, 0, 1024, 600},
                                                context);
        wrapper->signaller.bind([](const std::string& c) { calls.push_back("signal:" + c); });
        facade = wrapper->facade();
        return *wrapper;
    }
    // Goes through the facade by name, as a loaded game would, and not to the wrapper's methods
    // directly.
    Value call(const std::string& name, const List& args = {}) { return facade[name].call(args); }
    void withServices() { wrapper->gameServicesAPI = std::make_shared<FakeService>(); }

    fakes::TempFolder app;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    QMGameWrapper host;
    gamehost::HostDisplay display{1024, 600, 0};
    // Declared after the display it is built with, and also destroyed before it.
    std::unique_ptr<GameWrapper> wrapper;
    Value facade;
};

// The events come at 0, 30 and 46 seconds. The second is under 45 seconds and asks for no
// interstitial. The third comes 16 seconds after the second but 46 after the first, so the wait
// counts from the last interstitial and not from the last event. The signal goes out all three
// times.
TEST_F(GameWrapperFacadeTest, TheAdvertBoxPairsAnInterstitialAtMostOnceIn45Seconds) {
    host.show3rdPartyWithInternal = true;
    auto& w = make();
    w.onGameApiEvent("qmShowAd", "", {10.7, 20.2});
    loop.runFor(30000);
    w.onGameApiEvent("qmShowAd", "", {10, 20});
    loop.runFor(16000);
    w.onGameApiEvent("qmShowAd", "", {10, 20});
    EXPECT_EQ(calls,
              (Strings{"ads:synced with internall 300x250", "signal:qmShowAd", "signal:qmShowAd",
                       "ads:synced with internall 300x250", "signal:qmShowAd"}));
    EXPECT_TRUE(w.inGameAd);
}

// The argument decides: "show3rdpartyad" asks for an interstitial before the command is signalled,
// while an unknown argument is just signalled.
TEST_F(GameWrapperFacadeTest, ACustomCommandAsksForTheGameEndInterstitialOnly) {
    auto& w = make();
    w.onGameApiEvent("customCommand", "", {"show3rdpartyad"});
    w.onGameApiEvent("customCommand", "", {"anything"});
    EXPECT_EQ(calls,
              (Strings{"ads:gameEndScreen", "signal:customCommand", "signal:customCommand"}));
}

// Each state first sets off its own action, then goes to the ads and last to the services. The
// actions are an achievement for level_end, an automatic ad for main_menu, which is switched on by
// the variable here, and gameEnd for game_end. No reward manager is set, so no publisher entry
// appears.
TEST_F(GameWrapperFacadeTest, TheGameStateReachesEveryReceiverInOrder) {
    GameConfig::setVariable("showAdOnMainMenu", "true");
    make();
    withServices();
    call("reportGameState", {"level_end"});
    call("reportGameState", {"main_menu"});
    call("reportGameState", {"game_end"});
    EXPECT_EQ(calls,
              (Strings{"grant:level_end", "ads state:level_end", "services state:level_end",
                       "ads:main_menu_auto_ad", "ads state:main_menu", "services state:main_menu",
                       "ads:gameEnd", "ads state:game_end", "services state:game_end"}));
}

// Walks through three stages: no services, where the answers are defaults, then an empty composite
// that has a name of its own, then the fake service, which replaces the composite.
TEST_F(GameWrapperFacadeTest, GameServicesAnswerFromTheHostsComposite) {
    make();
    EXPECT_FALSE(call("usingGameServices").asBool());
    EXPECT_EQ(call("getGameServicesName").asText(), "none");
    EXPECT_FALSE(call("hasAchievement", {"won"}).asBool());
    wrapper->gameServicesAPI = std::make_shared<gameservices::GameServicesManager>();
    EXPECT_TRUE(call("usingGameServices").asBool());
    EXPECT_EQ(call("getGameServicesName").asText(), "Game Service Manager");
    withServices();
    EXPECT_TRUE(call("hasAchievement", {"won"}).asBool());
    // All whitespace is taken out of an achievement id, inside it as well as at the ends: " first
    // win\r\n" reaches the service as "firstwin".
    call("grantAchievement", {" first win\r\n"});
    call("submitScore", {"board", 1200, ""});
    wrapper->onGameApiEvent("qmShowLeaderBoard", "", {"stars"});
    EXPECT_EQ(calls, (Strings{"grant:firstwin", "score:board=1200", "board:stars",
                              "signal:qmShowLeaderBoard"}));
}

// A service is present, yet the record must stay empty, because on the desktop each call writes a
// text to the variable testingMessage instead. Every call overwrites that text, so it has to be
// checked before the next call.
TEST_F(GameWrapperFacadeTest, TheDesktopShowsTestMessagesInPlaceOfTheServices) {
    make(AppContext::desktopContext());
    withServices();
    call("grantAchievement", {"level one\n"});
    EXPECT_EQ(GameConfig::getVariable("testingMessage"),
              "Achievement granted with id:\nlevelone\n\nThe actual achievement system used will "
              "vary by environment.");
    call("submitScore", {"board", 1200, ""});
    EXPECT_EQ(GameConfig::getVariable("testingMessage"),
              "Submitting score of:1200\n with leaderboard id:board\n\n If you want to display a "
              "leaderboard you must call displayScoreboard");
    call("showAdvertisement", {"level_end"});
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the message and leaves its remaining text open.
    EXPECT_EQ(GameConfig::getVariable("testingMessage")
                  ->rfind("Full screen ad called with location:\nlevel_end\n\n", 0),
              0u);
    EXPECT_TRUE(calls.empty());
}

// The wrapper answers from the device's list when it can get one and otherwise from a list of its
// own. That list holds "empty" from the start, which makes it a handy marker for the source of an
// answer.
TEST_F(GameWrapperFacadeTest, InstalledPackagesFallBackToTheHostsListWhenTheDeviceCannotTell) {
    auto& w = make();
    EXPECT_TRUE(call("isPackageInstalled", {"empty"}).asBool());
    call("addFakePackageId", {"com.example.fake"});
    EXPECT_TRUE(call("isPackageInstalled", {"com.example.fake"}).asBool());
    auto tools =
        platform::ext::ScriptedExtension::install(wrappertools::WrapperTools::EXTENSION_ID);
    // One entry is a package id and a display name with a tab between them.
    tools->reply("getInstalledPackages", "com.tembrik.glimmerfold\tGlimmerfold");
    // The device list is read again only after a deactivation.
    EXPECT_FALSE(call("isPackageInstalled", {"glimmerfold"}).asBool());
    // Sets by hand the flag that makes the next query read the device list again. Without it the
    // extension's new reply goes unseen, as the check before this shows.
    w.checkForPackages = true;
    EXPECT_TRUE(call("isPackageInstalled", {"glimmerfold"}).asBool());
    // With a device list at hand, the entries of the host's own list no longer count.
    EXPECT_FALSE(call("isPackageInstalled", {"empty"}).asBool());
    // The id reported now differs by one letter from the one asked for next, and the answer must
    // still be true.
    tools->reply("getInstalledPackages", "com.tembrik.glimerfold\tGlimmerfold");
    w.checkForPackages = true;
    EXPECT_TRUE(call("isPackageInstalled", {"com.tembrik.glimmerfold"}).asBool());
    // A failing extension brings the host's own list back, even though an earlier reading had
    // succeeded.
    tools->fail("getInstalledPackages", "no permission");
    w.checkForPackages = true;
    EXPECT_TRUE(call("isPackageInstalled", {"empty"}).asBool());
}

// The game passes no arguments, so the manager receives "replace" four times. On pause and on
// resume the order is the same: first the award timer is switched, then the manager is told, and
// the signal goes out last.
TEST_F(GameWrapperFacadeTest, RewardedVideosPassThroughAndAreUnavailableWithoutAManager) {
    auto& w = make();
    EXPECT_FALSE(call("isRewardedVideoAvailable").asBool());
    QMGameWrapper::rewardAdManager = std::make_shared<FakeRewards>();
    EXPECT_TRUE(call("isRewardedVideoAvailable").asBool());
    w.toggleAwardTimer = [](bool on) { calls.push_back(on ? "timer:on" : "timer:off"); };
    w.onGameApiEvent("qmRequestPauseGame", "", {});
    w.onGameApiEvent("qmRequestResumeGame", "", {});
    EXPECT_EQ(calls, (Strings{"rewards:available replace,replace,replace,replace", "timer:off",
                              "rewards:pause", "signal:qmRequestPauseGame", "timer:on",
                              "rewards:resume", "signal:qmRequestResumeGame"}));
}

// Here the connector takes over the advert box, so no interstitial is asked for even though
// pairing is switched on. The request for more games is answered without a signal, while showing
// and removing the box are still signalled. The game state goes to the publisher before the ads.
TEST_F(GameWrapperFacadeTest, PublisherModeSendsMoreGamesAndTheBoxToTheConnector) {
    settings("<text lang=\"kbz\"></text><text lang=\"stg\">noScaleForced</text>");
    QMGameWrapper::rewardAdManager = std::make_shared<FakeRewards>();
    host.show3rdPartyWithInternal = true;
    auto& w = make();
    w.onGameApiEvent("qmRequestShowMoreGames", "", {});
    w.onGameApiEvent("qmShowAd", "", {10.7, 20.2});
    w.onGameApiEvent("qmRemoveAd", "", {});
    call("reportGameState", {"playing"});
    EXPECT_EQ(calls, (Strings{"publisher:more games", "publisher:box 10,20", "signal:qmShowAd",
                              "publisher:remove box", "signal:qmRemoveAd",
                              "publisher state:playing", "ads state:playing"}));
    EXPECT_FALSE(w.inGameAd);
}

// Relies on the coin service being reset after each test, since a login left behind by another one
// would change both answers.
TEST_F(GameWrapperFacadeTest, TheCoinUserIsAGuestUntilTheLogin) {
    make();
    EXPECT_EQ(call("coinsGetUsername").asText(), "Guest");
    EXPECT_FALSE(call("coinsGetLoggedIn").asBool());
}

}  // namespace
}  // namespace qmgamewrapper

namespace qmgamewrapper {
namespace {

TEST_F(GameWrapperFacadeTest, TheRatingPromptCountsTheGamesEventsOnlyWhereTheDeviceHasOne) {
    auto& w = make();
    host.rateBox = std::make_shared<platform::sys::RatingPrompt>(
        platform::sys::RatingPromptTexts{}, platform::sys::RatingConditions{0, 9, 0, 1});
    w.onGameApiEvent("customCommand", "", {"incrementRateBox"});
    EXPECT_EQ(host.rateBox->events(), 0);
    // Support is a static switch shared by all tests, so it is turned off again right after the
    // one event that should count. The first event, sent without support, must leave the counter
    // at 0 and is not made up for later.
    platform::sys::RatingPrompt::setSupported(true);
    w.onGameApiEvent("customCommand", "", {"incrementRateBox"});
    platform::sys::RatingPrompt::setSupported(false);
    EXPECT_EQ(host.rateBox->events(), 1);
}

}  // namespace
}  // namespace qmgamewrapper
