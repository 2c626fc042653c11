/*
 * Covers behaviour that belongs to single networks and does not fit a common table: failure
 * tracking, unsupported devices, late or doubled answers, the Back key, widgets and debug levels.
 * Tests create an adapter on a scripted extension, call it directly and raise native statuses by
 * hand. A counting manager takes the place of the real one, so a request passed on shows up as a
 * number and a registration as an entry in its list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NetworkFixture.h"
#include "host/qmgamewrapper/adservices/networks/AdMobAd.h"
#include "host/qmgamewrapper/adservices/networks/ChartBoostAd.h"
#include "host/qmgamewrapper/adservices/networks/FuseBoxAd.h"
#include "host/qmgamewrapper/adservices/networks/GameHouseAd.h"
#include "host/qmgamewrapper/adservices/networks/HeyzapAd.h"
#include "host/qmgamewrapper/adservices/networks/HualeAd.h"
#include "host/qmgamewrapper/adservices/networks/MoPubPostitialAd.h"
#include "host/qmgamewrapper/adservices/networks/MobileCoreAd.h"
#include "host/qmgamewrapper/adservices/networks/XplodeAd.h"
#include "platform/runtime/Application.h"

namespace qmgamewrapper::adservices::networks {
namespace {

using platform::runtime::Application;
using platform::runtime::KeyboardEvent;
using platform::value::List;
using platform::value::Value;

/// One network at a time on its scripted extension, under a manager that counts backups.
class NetworkDetailsTest : public NetworkFixture {
protected:
    // The base set-up runs first, and the counting manager is put in afterwards so that it is the
    // one adapters find when they register or ask for a backup.
    void SetUp() override {
        NetworkFixture::SetUp();
        QMGameWrapper::interstitialAdManager = counting;
    }
    // Gives each named function a default reply. Tests set meaningful answers, such as
    // isSupported, on the returned extension before they create the adapter.
    std::shared_ptr<ScriptedExtension> install(const std::string& id,
                                               const std::vector<std::string>& functions) {
        auto native = ScriptedExtension::install(id);
        for (const auto& f : functions)
            native->reply(f, {});
        return native;
    }

    // GoogleTest builds a new fixture for each test, so the backup count and the registrations
    // start empty every time.
    std::shared_ptr<CountingManager> counting = std::make_shared<CountingManager>();
};

TEST_F(NetworkDetailsTest, AdMobTracksEachFailureBeforeTheBackup) {
    auto native = install(AdMobAd::EXTENSION_ID, {"init", "loadInterstitial"});
    native->reply("isSupported", true);
    useSettings({{"adm", "unit-1"}});
    auto admob = createThroughStartUp<AdMobAd>();
    admob->showAd("level_end");
    native->raiseStatus(AdMobAd::FAILED_TO_RECEIVE_AD, "No fill");
    EXPECT_EQ(counting->backups, 1);
    std::vector<std::string> tracked;
    // Keeps only the tracking lines and cuts off whatever stands before "adFailed", so the
    // comparison does not depend on the log prefix.
    for (const auto& line : log.lines())
        if (line.find("TrackingManager: adFailed") != std::string::npos)
            tracked.push_back(line.substr(line.find("adFailed")));
    // One failure is tracked twice, first for the network alone and then with the reason taken
    // from the status level.
    EXPECT_EQ(tracked, (std::vector<std::string>{"adFailed-admob", "adFailed-admob-No fill"}));
    // The other statuses are part of a normal advert's life and must leave the count at 1.
    for (const char* code : {AdMobAd::RECEIVED_AD, AdMobAd::SCREEN_PRESENTED,
                             AdMobAd::SCREEN_DISMISSED, AdMobAd::LEAVE_APPLICATION})
        native->raiseStatus(code, "");
    EXPECT_EQ(counting->backups, 1);
}

// An unsupported device is not an error: the adapter exists and says it is unsupported, but init
// is not called and no manager is given it, so it cannot be chosen for a show.
TEST_F(NetworkDetailsTest, AdMobWhereItDoesNotRunIsNotStartedAndServesNoManager) {
    auto native = install(AdMobAd::EXTENSION_ID, {"init"});
    native->reply("isSupported", false);
    useSettings({{"adm", "unit-1"}});
    auto admob = createThroughStartUp<AdMobAd>();
    ASSERT_NE(admob, nullptr);
    EXPECT_FALSE(admob->supported());
    EXPECT_EQ(callsOf(*native), std::vector<std::string>{"isSupported()"});
    EXPECT_TRUE(counting->registered.empty());
    EXPECT_TRUE(logged("AdMob: not supported on this device"));
}

TEST_F(NetworkDetailsTest, GameHouseWhereItDoesNotRunMakesNothingAndServesNoManager) {
    auto native = install(GameHouseAd::EXTENSION_ID, {"create", "beginRequestingInterstitialAds"});
    native->reply("isSupported", false);
    useSettings({{"gho", "gh-1"}});
    auto gamehouse = createThroughStartUp<GameHouseAd>();
    ASSERT_NE(gamehouse, nullptr);
    // The support question is the only native call; create and the request for adverts must not
    // follow a false answer.
    EXPECT_EQ(callsOf(*native), std::vector<std::string>{"isSupported()"});
    EXPECT_TRUE(counting->registered.empty());
}

// Only the exact text "Presented" counts as shown. Every other result, including an empty Value
// and the lower-case "presented", asks for one backup.
TEST_F(NetworkDetailsTest, GameHouseShowsOnlyWhatItCallsPresented) {
    auto native = install(GameHouseAd::EXTENSION_ID, {"create", "beginRequestingInterstitialAds"});
    native->reply("isSupported", true);
    useSettings({{"gho", "gh-1"}});
    auto gamehouse = createThroughStartUp<GameHouseAd>();
    const std::vector<std::pair<Value, int>> results = {
        {"Presented", 0}, {"NotPresented", 1}, {"NotPresentedForbidsPosition", 1},
        {"Failed", 1},    {Value(), 1},        {"presented", 1},
    };
    for (const auto& [result, backups] : results) {
        // One adapter serves all the rows, so the count is cleared before each show.
        counting->backups = 0;
        native->reply("presentInterstitialAd", result);
        gamehouse->showAd("x");
        EXPECT_EQ(counting->backups, backups) << result.toString();
    }
}

/// Fuse on a fake that keeps the answer function of its last availability check.
class FuseTest : public NetworkDetailsTest {
protected:
    void SetUp() override {
        NetworkDetailsTest::SetUp();
        native = install(FuseBoxAd::EXTENSION_ID, {"startSession", "showAd"});
        // Stores the answer function instead of calling it, which leaves the request open. The
        // test can then answer late, after a status, or once the adapter is gone.
        native->replyWith("checkAdAvailable", [this](const List& args) {
            pending = args.at(0);
            return Value();
        });
        useSettings({{"fus", "fuse-1"}});
        fuse = createThroughStartUp<FuseBoxAd>();
    }

    std::shared_ptr<ScriptedExtension> native;
    std::shared_ptr<FuseBoxAd> fuse;
    // Each availability check overwrites this, so it must be called after the showAd it belongs
    // to.
    Value pending;
};

/// Fuse's answers: the answer function's (available, error code) and the status code.
TEST_F(FuseTest, FuseGoesToTheChainOncePerRequest) {
    // Before the session starts: the chain at once, and nothing asked of Fuse.
    fuse->showAd("a");
    // The early request is passed on and not kept: the session start that follows does not bring
    // it back.
    EXPECT_EQ(counting->backups, 1);
    EXPECT_EQ(native->callCount("checkAdAvailable"), 0u);
    native->raiseStatus(FuseBoxAd::SESSION_START_RECEIVED, "");
    EXPECT_TRUE(fuse->isReady());

    struct Case {
        const char* what;
        bool available;
        int32_t errorCode;
        bool statusToo;
        int backups;
        size_t shows;
    };
    // Only (true, 0) leads to a show. With (true, 3) the error code outweighs the availability,
    // giving one backup and no show. In the rows with a status the first answer has already ended
    // the request, so the second adds nothing.
    const std::vector<Case> cases = {
        {"available", true, 0, false, 0, 1},
        {"available, then a stray refusal", true, 0, true, 0, 1},
        {"refused", false, 0, false, 1, 0},
        {"refused both ways", false, 0, true, 1, 0},
        {"available with an error code", true, 3, false, 1, 0},
        {"refused with an error code, and by status", false, 7, true, 1, 0},
    };
    for (const auto& c : cases) {
        counting->backups = 0;
        // Calls pile up on the extension over the rows, so the number of shows is taken as a
        // difference, while the backup count is simply reset.
        const size_t showsBefore = native->callCount("showAd");
        fuse->showAd("b");
        // The request stays marked as waiting between the show and its answer. That mark is what
        // lets the first answer count and the later ones be ignored.
        EXPECT_TRUE(fuse->adRequested()) << c.what;
        pending.call({c.available, c.errorCode});
        if (c.statusToo)
            native->raiseStatus(FuseBoxAd::AD_NOT_AVAILABLE, "");
        EXPECT_EQ(counting->backups, c.backups) << c.what;
        EXPECT_EQ(native->callCount("showAd") - showsBefore, c.shows) << c.what;
        EXPECT_FALSE(fuse->adRequested()) << c.what;
    }

    // The refusal reported by status first, then by the answer: still once.
    counting->backups = 0;
    // The same rule in the opposite order: the status ends the request and takes the one backup,
    // so the false answer that follows finds nothing waiting.
    fuse->showAd("c");
    native->raiseStatus(FuseBoxAd::AD_NOT_AVAILABLE, "");
    pending.call({false, 0});
    EXPECT_EQ(counting->backups, 1);

    // With no request waiting a stray refusal calls nothing.
    native->raiseStatus(FuseBoxAd::AD_NOT_AVAILABLE, "");
    EXPECT_EQ(counting->backups, 1);
}

// The native side can hold the answer function longer than the adapter lives, so the function must
// neither keep the adapter alive nor use it once it is gone.
TEST_F(FuseTest, FusesLateAnswerAfterTheAdapterIsGoneDoesNothing) {
    native->raiseStatus(FuseBoxAd::SESSION_START_RECEIVED, "");
    fuse->showAd("a");
    // The manager's list is emptied along with the test's own pointer, so that no reference held
    // here keeps the adapter.
    counting->registered.clear();
    fuse.reset();
    pending.call({false, 0});
    EXPECT_EQ(counting->backups, 0);
}

/// The app's key presses as the host sees them: the Huale adapter made first, the app
/// controller's handler added after it at the default priority.
class HualeBackKeyTest : public NetworkDetailsTest {
protected:
    // The order matters: the adapter is created before the controller's handler is added, so a
    // handler at the same priority would also run first. The tests then show whether a key was
    // stopped before it reached the controller.
    void SetUp() override {
        NetworkDetailsTest::SetUp();
        native = install(HualeAd::EXTENSION_ID, {"showAd", "onQuit"});
        useSettings({{"hua", ""}});
        huale = createThroughStartUp<HualeAd>();
        // The application object is shared between tests and the handler captures this fixture, so
        // the listener is held in a scoped member that goes away with it.
        controller += Application::instance().addEventListener(
            KeyboardEvent::KEY_DOWN, [this](platform::events::Event& event) {
                // The cast holds because KEY_DOWN is dispatched with a KeyboardEvent.
                auto& key = static_cast<KeyboardEvent&>(event);
                controllerSaw.push_back(key.keyCode);
                // The controller swallows the Back key, as it does while the game handles it.
                event.preventDefault();
            });
    }
    /// Presses a key; true when a handler cancelled its default action.
    bool press(uint32_t keyCode) { return !Application::instance().keyDown(keyCode); }

    std::shared_ptr<ScriptedExtension> native;
    std::shared_ptr<HualeAd> huale;
    platform::events::ScopedListeners controller;
    // Tells who took a key. The result of press cannot do that alone, because the controller
    // cancels every key it sees.
    std::vector<uint32_t> controllerSaw;
};

// Without a Huale screen both keys must arrive at the controller in order, and onQuit must not be
// called.
TEST_F(HualeBackKeyTest, BackReachesTheGameWhileNoHualeScreenIsUp) {
    press(platform::runtime::keys::BACK);
    press(platform::runtime::keys::MENU);
    EXPECT_EQ(controllerSaw, (std::vector<uint32_t>{platform::runtime::keys::BACK,
                                                    platform::runtime::keys::MENU}));
    EXPECT_EQ(native->callCount("onQuit"), 0u);
}

TEST_F(HualeBackKeyTest, BackIsHualesWhileItsScreenIsUp) {
    // Counts on over both screens, as the extension is not replaced: the first Back expects one
    // onQuit call and the second expects two.
    size_t quits = 0;
    for (const char* screen : {"advert", "moregames"}) {
        controllerSaw.clear();
        huale->showAd("level_end");
        native->raiseStatus(HualeAd::SCREEN_SHOWN, screen);
        // The key was cancelled although the controller saw nothing, so it was the adapter that
        // cancelled it and stopped it going further.
        EXPECT_TRUE(press(platform::runtime::keys::BACK)) << screen;
        EXPECT_TRUE(controllerSaw.empty()) << screen;
        EXPECT_EQ(native->callCount("onQuit"), ++quits) << screen;
        // Only Back is taken while the screen is up; Menu still passes to the controller.
        press(platform::runtime::keys::MENU);
        EXPECT_EQ(controllerSaw, std::vector<uint32_t>{platform::runtime::keys::MENU}) << screen;

        // Closing the screen gives Back to the game again, and the onQuit count stays where it
        // was.
        native->raiseStatus(HualeAd::SCREEN_CLOSED, screen);
        press(platform::runtime::keys::BACK);
        EXPECT_EQ(controllerSaw.back(), platform::runtime::keys::BACK) << screen;
        EXPECT_EQ(native->callCount("onQuit"), quits) << screen;
    }
}

// The adapter goes while its screen is still marked as shown, the state in which it would take
// Back. The key must reach the controller, so no handler of the adapter may remain active.
TEST_F(HualeBackKeyTest, AGoneAdapterTakesNoKey) {
    native->raiseStatus(HualeAd::SCREEN_SHOWN, "advert");
    counting->registered.clear();
    huale.reset();
    press(platform::runtime::keys::BACK);
    EXPECT_EQ(controllerSaw, std::vector<uint32_t>{platform::runtime::keys::BACK});
}

TEST_F(NetworkDetailsTest, MobileCoresStickyWidgetFollowsTheGameEnd) {
    auto native = install(MobileCoreAd::EXTENSION_ID,
                          {"init", "showOfferwall", "showStickee", "hideStickee"});
    bool showing = false;
    // The reply reads showing by reference at each call, so changing the variable between game
    // states changes the answer.
    native->replyWith("isStickeeShowing", [&](const List&) { return Value(showing); });
    useSettings({{"mco", ""}, {"mch", "HASH"}});
    auto mobileCore = createThroughStartUp<MobileCoreAd>();
    const size_t start = native->calls().size();
    mobileCore->receiveGameState("game_end");
    showing = true;
    mobileCore->receiveGameState("main_menu");
    showing = false;
    mobileCore->receiveGameState("playing");
    // At game_end the widget is shown without asking. Any other state here first asks whether it
    // is up: main_menu gets true and hides it, playing gets false and does nothing more.
    EXPECT_EQ(callsOf(*native, start),
              (std::vector<std::string>{"showStickee()", "isStickeeShowing()", "hideStickee()",
                                        "isStickeeShowing()"}));
}

TEST_F(NetworkDetailsTest, MobileCoreLogsAtItsDebugLevelOnlyWithTheDebugLog) {
    struct Case {
        std::optional<std::string> dbg;
        int32_t level;
    };
    // With "true" or "logcat" the level is 0; with "false" or no setting it is 1.
    for (const auto& c :
         std::vector<Case>{{"true", 0}, {"logcat", 0}, {std::nullopt, 1}, {"false", 1}}) {
        // Set before the network is made, because the level is handed over once, in the init call.
        host.setDebugOutput(c.dbg);
        auto native = install(MobileCoreAd::EXTENSION_ID, {"init"});
        useSettings({{"mco", ""}, {"mch", "HASH"}});
        createThroughStartUp<MobileCoreAd>();
        // Each round installs a new extension, so exactly one call is expected. The assertion
        // stops the test here if there is none, since the next line reads the first call.
        ASSERT_EQ(native->calls().size(), 1u);
        EXPECT_EQ(native->calls()[0].args.at(1), Value(c.level)) << c.dbg.value_or("none");
    }
}

// Having "mco" is enough to select the network, so a hash that cannot be used throws instead of
// returning null. It fails before any native call and before registration.
TEST_F(NetworkDetailsTest, MobileCoreWithoutADeveloperHashIsNotMade) {
    auto native = install(MobileCoreAd::EXTENSION_ID, {"init"});
    for (const Settings& settings : {Settings{{"mco", "x"}}, Settings{{"mco", "x"}, {"mch", ""}}}) {
        useSettings(settings);
        EXPECT_THROW(createThroughStartUp<MobileCoreAd>(), std::runtime_error);
    }
    EXPECT_TRUE(native->calls().empty());
    EXPECT_TRUE(counting->registered.empty());
}

TEST_F(NetworkDetailsTest, XplodeAlwaysShowsItsInterstitialPromotionAndOffersMoreGames) {
    auto native = install(XplodeAd::EXTENSION_ID, {"initialize", "presentPromotion"});
    useSettings({{"xpl", "appHandle,h;appSecret,s"}});
    auto xplode = createThroughStartUp<XplodeAd>();
    // The third argument of initialize is the function Xplode calls when it is done; the fake only
    // records it, so the test calls it by hand to get the log line.
    native->calls().at(0).args.at(2).call({});
    EXPECT_TRUE(logged("Xplode: initialized"));
    const size_t start = native->calls().size();
    // The location has no influence: three different ones all give the same promotion. Only
    // showMoreGames asks for the other one.
    for (const char* location : {"level_end", "main_menu_auto_ad", ""})
        xplode->showAd(location);
    EXPECT_TRUE(xplode->isSupportsMoreGames());
    xplode->showMoreGames();
    EXPECT_EQ(
        callsOf(*native, start),
        (std::vector<std::string>{"presentPromotion(intersitial)", "presentPromotion(intersitial)",
                                  "presentPromotion(intersitial)", "presentPromotion(moregames)"}));
    EXPECT_EQ(counting->backups, 0);
}

// Traces the waiting mark through three stages. A failure before any request counts nothing; one
// after the advert was displayed counts nothing, because the display ended the request; of two
// failures after a new request only the first counts.
TEST_F(NetworkDetailsTest, ChartboostCountsAFailureOnlyForTheRequestWaiting) {
    auto native = install(ChartBoostAd::EXTENSION_ID, {"init", "showInterstitial"});
    useSettings({{"cbi", "app"}, {"cbs", "sig"}});
    auto chartboost = createThroughStartUp<ChartBoostAd>();
    native->raiseStatus(ChartBoostAd::DID_FAIL_TO_LOAD_INTERSTITIAL, "");
    EXPECT_EQ(counting->backups, 0);
    chartboost->showAd("level_end");
    native->raiseStatus(ChartBoostAd::DID_DISPLAY_INTERSTITIAL, "Default");
    native->raiseStatus(ChartBoostAd::DID_FAIL_TO_LOAD_INTERSTITIAL, "");
    EXPECT_EQ(counting->backups, 0);
    EXPECT_TRUE(logged("Chartboost: interstitial shown at Default"));
    chartboost->showAd("level_end");
    native->raiseStatus(ChartBoostAd::DID_FAIL_TO_LOAD_INTERSTITIAL, "");
    native->raiseStatus(ChartBoostAd::DID_FAIL_TO_LOAD_INTERSTITIAL, "");
    EXPECT_EQ(counting->backups, 1);
}

// A failed fetch does not end the request that is waiting, so no backup is asked for even after a
// show. The "failed" status is the one that moves the request on.
TEST_F(NetworkDetailsTest, HeyzapsFailedFetchOnlyWritesALine) {
    auto native = install(HeyzapAd::EXTENSION_ID, {"start", "show"});
    useSettings({{"zap", "key"}});
    auto heyzap = createThroughStartUp<HeyzapAd>();
    heyzap->showAd("x");
    native->raiseStatus(HeyzapAd::FETCH_FAILED, "");
    EXPECT_EQ(counting->backups, 0);
    EXPECT_TRUE(logged("Heyzap: fetch_failed"));
}

// With its key but no extension, creation throws; with the extension the library is started by a
// single getInstance call. Nothing registers, so the managers never pick it for a show.
TEST_F(NetworkDetailsTest, ThePostitialHolderStartsItsLibraryAndServesNoManager) {
    useSettings({{"pmp", ""}});
    EXPECT_THROW(createThroughStartUp<MoPubPostitialAd>(), std::runtime_error);
    auto native = install(MoPubPostitialAd::EXTENSION_ID, {"getInstance"});
    EXPECT_NE(createThroughStartUp<MoPubPostitialAd>(), nullptr);
    EXPECT_EQ(callsOf(*native), std::vector<std::string>{"getInstance()"});
    EXPECT_TRUE(counting->registered.empty());
    useSettings({});
    EXPECT_EQ(createThroughStartUp<MoPubPostitialAd>(), nullptr);
    // Still one call: without the key the result is null and the installed extension is left
    // alone.
    EXPECT_EQ(native->calls().size(), 1u);
}

}  // namespace
}  // namespace qmgamewrapper::adservices::networks
