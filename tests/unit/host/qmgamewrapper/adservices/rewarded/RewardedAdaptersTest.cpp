/*
 * Drives the rewarded-video adapters against scripted native extensions and checks what reaches
 * the recording managers, the tracked events and, for MediaBrix, the game's messages. A test loads
 * the settings text, scripts the network's extension, creates the adapter, then plays the
 * network's part with raiseStatus and reads results such as "hyprmx:success:5" (network, result,
 * request). Settings and extension must be in place before the adapter is created. Timers run on a
 * virtual clock that moves when a test calls loop.runFor. Manager slots, the extension registry,
 * settings, overlays and tracking are static, so the fixture fills them before each test and
 * clears them afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingManagers.h"
#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/rewarded/AdColonyAd.h"
#include "host/qmgamewrapper/adservices/rewarded/AdvertisingId.h"
#include "host/qmgamewrapper/adservices/rewarded/ApplovinAd.h"
#include "host/qmgamewrapper/adservices/rewarded/HyprMX.h"
#include "host/qmgamewrapper/adservices/rewarded/InstallId.h"
#include "host/qmgamewrapper/adservices/rewarded/MediaBrixAd.h"
#include "host/qmgamewrapper/adservices/rewarded/SupersonicAd.h"
#include "host/qmgamewrapper/adservices/rewarded/TestRewardVideoAd.h"
#include "host/qmgamewrapper/adservices/rewarded/VungleAd.h"
#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "host/qmgamewrapper/overlays/OverlayManager.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "host/tessid/Tessid.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::adservices::rewarded {
namespace {

using platform::ext::ScriptedExtension;
using platform::runtime::Application;
using platform::value::List;
using platform::value::Value;
using Texts = std::vector<std::string>;

/// Adapters with recording managers in the host's slots, their networks' extensions
/// scripted, on the virtual clock. Tracking goes to a scripted Flurry extension.
class RewardedAdaptersTest : public ::testing::Test {
protected:
    // The fixture's members, host and both managers included, are already built when this runs, so
    // here they only have to be put into the static slots.
    void SetUp() override {
        platform::runtime::Folders::configure(storage.path(), storage.path(), storage.path());
        // The member keeps its own reference, so events recorded so far stay readable even in
        // tests that clear the extension registry midway.
        flurry = ScriptedExtension::install(tracking::TrackingManager::FLURRY_EXTENSION_ID);
        for (const char* f : {"startSession", "logEvent", "endSession"})
            flurry->reply(f, Value());
        QMGameWrapper::rewardAdManager = rewarded;
        QMGameWrapper::interstitialAdManager = interstitial;
        host->setDebugOutput("true");
        // Gives a document with no network texts, which is what a test works with until it calls
        // settings() itself.
        settings("");
    }
    // Undoes the static state. A slot, registry entry or hook left behind would carry over into
    // the next test in the same process.
    void TearDown() override {
        QMGameWrapper::rewardAdManager.reset();
        QMGameWrapper::interstitialAdManager.reset();
        QMGameWrapper::ctx.reset();
        // A test may have put a lambda here that captures its own locals by reference. Those are
        // gone once the test body ends, so the default function has to come back.
        TestRewardVideoAd::showOverlays = overlays::OverlayManager::showOverlaysAt;
        overlays::OverlayManager::shutdown();
        overlays::ActionManager::clear();
        tracking::TrackingManager::shutdown();
        platform::ext::ExtensionRegistry::clear();
    }
    // The texts go into the XML as they are, so callers pass complete text elements. A whole
    // document is loaded on each call, which is why the "flr" text is repeated here and not left
    // to SetUp.
    static void settings(const std::string& texts) {
        ALSettings::loadXML(
            "<application><id>moss.lantern</id><description><text lang=\"flr\">K</text>" + texts +
            "</description></application>");
    }
    /// A scripted extension answering each named function with null.
    static std::shared_ptr<ScriptedExtension> extension(const std::string& id,
                                                        const Texts& functions) {
        // Tests that need another answer than null, such as true from "isSupported", add it with
        // reply() on the returned extension before they create the adapter.
        auto native = ScriptedExtension::install(id);
        for (const auto& f : functions)
            native->reply(f, Value());
        return native;
    }
    // Keeps the order of the calls, so comparing with a full list checks the sequence and also
    // that nothing else was called.
    static Texts calls(const ScriptedExtension& native) {
        Texts names;
        for (const auto& c : native.calls())
            names.push_back(c.functionName);
        return names;
    }
    // Runs through the whole record without stopping, so the latest match wins. The result is null
    // if the function was never called, and it points at the recorded call, so tests read it at
    // once and do not keep it across further calls.
    static const ScriptedExtension::Call* lastCall(const ScriptedExtension& native,
                                                   const std::string& function) {
        const ScriptedExtension::Call* found = nullptr;
        for (const auto& c : native.calls())
            if (c.functionName == function)
                found = &c;
        return found;
    }
    // Reads event names from the first argument of Flurry's logEvent calls. Session calls are left
    // out.
    Texts tracked() const {
        Texts names;
        for (const auto& c : flurry->calls())
            if (c.functionName == "logEvent")
                names.push_back(c.args.at(0).asText());
        return names;
    }
    bool trackedEvent(const std::string& name) const {
        for (const auto& n : tracked())
            if (n == name)
                return true;
        return false;
    }
    // Hands over the outcomes and empties the record, so each check sees only what came since the
    // last one. Comparing with a single entry therefore also proves that a repeated network status
    // did not pay twice.
    Texts outcomes() {
        auto out = rewarded->outcomes;
        rewarded->outcomes.clear();
        return out;
    }

    fakes::TempFolder storage;
    platform::runtime::LogCapture log;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    // Takes the clock, so it must be declared after it. The host is declared later still, and is
    // thus built after the loop and destroyed before it.
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<ScriptedExtension> flurry;
    std::unique_ptr<QMGameWrapper> host = std::make_unique<QMGameWrapper>();
    std::shared_ptr<RecordingRewardManager> rewarded = std::make_shared<RecordingRewardManager>();
    std::shared_ptr<RecordingInterstitialManager> interstitial =
        std::make_shared<RecordingInterstitialManager>();
};

// --- the advertising id and the user id -------------------------------------------------------

TEST_F(RewardedAdaptersTest, TheUserIdIsTheAdvertisingIdOnlyWhenTheUserAllowsIt) {
    // The device id and package name are scripted with known texts so that the test can prove
    // neither shows up inside the generated id.
    auto tessid = ScriptedExtension::install(tessid::Tessid::EXTENSION_ID);
    tessid->reply("getTessid", Value("device-123"));
    tessid->reply("getPackageName", Value("moss.lantern"));
    EXPECT_EQ(AdvertisingId::userId(std::string("ad-id-9")), "ad-id-9");
    // Both a "limited" answer and no answer at all lead to the same 32-character id, which does
    // not change between the two calls.
    const std::string limited = AdvertisingId::userId(std::string("limited"));
    const std::string absent = AdvertisingId::userId(std::nullopt);
    EXPECT_EQ(limited.size(), 32u);
    EXPECT_EQ(limited, absent) << "one id for the install";
    EXPECT_EQ(limited.find("device-123"), std::string::npos);
    EXPECT_EQ(limited.find("moss.lantern"), std::string::npos);
    // make() gives a fresh value each time. The equality above therefore holds only because the
    // install's id is kept and not made again.
    EXPECT_NE(InstallId::make(), InstallId::make());
}

// --- HyprMX -----------------------------------------------------------------------------------

class HyprMXTest : public RewardedAdaptersTest {
protected:
    // Stops before the advertising id is delivered, so a test can look at the adapter while it is
    // still waiting. Both extensions are scripted first because creation already calls
    // loadSystemAdvertisingId and throws without the HyprMX extension.
    std::shared_ptr<HyprMX> make() {
        settings("<text lang=\"hyp\">distributorId,D1;propertyId,P2</text>");
        admob = extension(AdvertisingId::EXTENSION_ID, {"loadSystemAdvertisingId"});
        native = extension("com.kbz.HyprMX", {"initFunctionKey", "overrideFunctionKey",
                                              "prepareFunctionKey", "showFunctionKey"});
        return AdNetworkBase::create<HyprMX>();
    }
    /// Makes the adapter, delivers the id and lets the network answer the first check.
    std::shared_ptr<HyprMX> ready(const std::string& id = "ad-id-1") {
        // The id starts the adapter, which sends the first prepareFunctionKey, and
        // "offersAvailable" answers it. Tests that use ready() therefore count prepare calls from
        // 1, not 0.
        auto adapter = make();
        admob->raiseStatus(AdvertisingId::LOADED, id);
        native->raiseStatus("offersAvailable", "status");
        return adapter;
    }
    // The token is the first argument of the latest show call. The result is empty when nothing
    // has been shown.
    std::string showToken() const {
        const auto* show = lastCall(*native, "showFunctionKey");
        return show && !show->args.empty() ? show->args[0].asText() : "";
    }
    std::shared_ptr<ScriptedExtension> admob, native;
};

// Nothing but Flurry is scripted at this point. Creation has to throw, so no half-working adapter
// is handed out.
TEST_F(HyprMXTest, WithoutItsExtensionTheAdapterCannotBeMade) {
    EXPECT_THROW(AdNetworkBase::create<HyprMX>(), std::runtime_error);
}

// Registration waits for the id, and the exact call list fixes the order: the user id is
// overridden before init, and the first offer check comes last. A second id must neither restart
// the network nor register the adapter again.
TEST_F(HyprMXTest, StartsOnTheFirstAdvertisingIdOnly) {
    auto adapter = make();
    EXPECT_EQ(calls(*admob), Texts{"loadSystemAdvertisingId"});
    EXPECT_TRUE(rewarded->adapters.empty()) << "unregistered until the id comes";
    admob->raiseStatus(AdvertisingId::LOADED, "ad-id-1");
    EXPECT_EQ(calls(*native),
              (Texts{"overrideFunctionKey", "initFunctionKey", "prepareFunctionKey"}));
    EXPECT_EQ(lastCall(*native, "overrideFunctionKey")->args[0].asText(), "ad-id-1");
    EXPECT_EQ(lastCall(*native, "initFunctionKey")->args[1].asText(), "P2");
    ASSERT_EQ(rewarded->adapters.size(), 1u);
    admob->raiseStatus(AdvertisingId::LOADED, "ad-id-2");
    EXPECT_EQ(native->callCount("overrideFunctionKey"), 1u);
    EXPECT_EQ(rewarded->adapters.size(), 1u);
    EXPECT_TRUE(trackedEvent("startupCheck-hyprmx"));
}

// An empty id counts as missing. Both texts must end in the value of InstallId::get(), not in the
// literal text being sent to the network.
TEST_F(HyprMXTest, ALimitedOrMissingIdGivesTheInstallsOwnId) {
    for (const char* id : {"limited", ""}) {
        SCOPED_TRACE(id);
        // The rounds share one fixture, so the extensions and the adapter of the previous id are
        // removed before make() scripts new ones.
        platform::ext::ExtensionRegistry::clear();
        rewarded->adapters.clear();
        auto adapter = make();
        admob->raiseStatus(AdvertisingId::LOADED, id);
        EXPECT_EQ(lastCall(*native, "overrideFunctionKey")->args[0].asText(), InstallId::get());
    }
}

// Follows one adapter through four checks. The first was answered with offers, so the next comes
// after LONG_RETRY_MS; after "noOffersAvailable" and after "error" it comes after RETRY_MS. A
// running check makes the adapter not ready until the network answers.
TEST_F(HyprMXTest, ReadinessIsCheckedAgainOnItsTimers) {
    auto adapter = ready();
    EXPECT_TRUE(adapter->isRewardedVideoAvailable("", "", "", ""));
    // Stopping one millisecond short and then adding it pins the timer to the exact delay: the
    // count is still 1 here and 2 after the next step.
    loop.runFor(HyprMX::LONG_RETRY_MS - 1);
    EXPECT_EQ(native->callCount("prepareFunctionKey"), 1u);
    loop.runFor(1);
    EXPECT_EQ(native->callCount("prepareFunctionKey"), 2u);
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", "")) << "not ready while checking";
    native->raiseStatus("noOffersAvailable", "");
    loop.runFor(HyprMX::RETRY_MS);
    EXPECT_EQ(native->callCount("prepareFunctionKey"), 3u);
    native->raiseStatus("error", "");
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", ""));
    loop.runFor(HyprMX::RETRY_MS);
    EXPECT_EQ(native->callCount("prepareFunctionKey"), 4u);
    // The fourth check is still open here. Only the known codes may settle it, so a status that
    // merely sounds right leaves the adapter not ready.
    native->raiseStatus("ready", "");
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", "")) << "unknown codes do nothing";
}

// Left alone, a ready adapter checks again only after LONG_RETRY_MS. The resume brings a check
// after RETRY_MS, tracked as coming from the timer.
TEST_F(HyprMXTest, AResumeWhileReadyLooksAgainAfterTwoMinutes) {
    auto adapter = ready();
    adapter->resume();
    loop.runFor(HyprMX::RETRY_MS);
    EXPECT_EQ(native->callCount("prepareFunctionKey"), 2u);
    EXPECT_TRUE(trackedEvent("recheckFromTimer-hyprmx"));
}

TEST_F(HyprMXTest, TheShownOffersOutcomeComesBackWithItsTokenOnce) {
    auto adapter = ready();
    adapter->showRewardedVideo(5);
    const std::string token = showToken();
    ASSERT_EQ(token.size(), 32u);
    // The outcome comes in as the application's launch arguments, a name followed by the token
    // given to the show call, and not as a status of the extension. The second, identical call
    // finds the token used up, so request 5 is paid once.
    Application::instance().invoke({"onOfferCompleted", token});
    Application::instance().invoke({"onOfferCompleted", token});
    EXPECT_EQ(outcomes(), Texts{"hyprmx:success:5"});
    EXPECT_TRUE(trackedEvent("rewardComplete-hyprmx"));
    EXPECT_EQ(native->callCount("prepareFunctionKey"), 2u) << "a new check after the video";
}

// An outcome counts only during a show and only with that show's token. A missing, wrong or empty
// token and an empty argument list are ignored, and they do not end the show either: the real
// token still settles request 6 afterwards.
TEST_F(HyprMXTest, LaunchArgumentsNeverPay) {
    auto adapter = ready();
    Application::instance().invoke({"onOfferCompleted"});
    EXPECT_TRUE(outcomes().empty()) << "no show in progress";
    adapter->showRewardedVideo(6);
    for (const Texts& args : {Texts{"onOfferCompleted"}, Texts{"onOfferCompleted", "guess"},
                              Texts{"onOfferCompleted", ""}, Texts{}})
        Application::instance().invoke(args);
    EXPECT_TRUE(outcomes().empty());
    Application::instance().invoke({"onUserOptedOut", showToken()});
    EXPECT_EQ(outcomes(), Texts{"hyprmx:fail:6"});
    EXPECT_TRUE(trackedEvent("rewardFail-hyprmx-onUserOptedOut"));
}

// The id has come but the network has not answered the first check, so there is no offer. The
// request must fail within the call itself, without the show function being reached, or the game
// would wait for an outcome that never comes.
TEST_F(HyprMXTest, AShowWithNoOfferFailsAtOnce) {
    auto adapter = make();
    admob->raiseStatus(AdvertisingId::LOADED, "x");
    adapter->showRewardedVideo(3);
    EXPECT_EQ(outcomes(), Texts{"hyprmx:fail:3"});
    EXPECT_EQ(native->callCount("showFunctionKey"), 0u);
    EXPECT_TRUE(trackedEvent("showAttemptFail-hyprmx"));
}

// --- Supersonic --------------------------------------------------------------------------------

class SupersonicTest : public RewardedAdaptersTest {
protected:
    // Unlike the HyprMX helper, this one also delivers the id, so the returned adapter has already
    // started. The "limited" answer is why the install's own id is expected as the second init
    // argument.
    std::shared_ptr<SupersonicAd> make() {
        settings("<text lang=\"ssa\">applicationKey,K9</text>");
        admob = extension(AdvertisingId::EXTENSION_ID, {"loadSystemAdvertisingId"});
        native = extension(SupersonicAd::EXTENSION_ID,
                           {"Init", "initRewardedVideo", "showRewardedVideo"});
        auto adapter = AdNetworkBase::create<SupersonicAd>();
        admob->raiseStatus(AdvertisingId::LOADED, "limited");
        return adapter;
    }
    std::shared_ptr<ScriptedExtension> admob, native;
};

TEST_F(SupersonicTest, StartsWithTheKeyAndTheInstallsIdOnceTheIdHasCome) {
    auto adapter = make();
    ASSERT_EQ(rewarded->adapters.size(), 1u);
    const auto* init = lastCall(*native, "initRewardedVideo");
    ASSERT_TRUE(init);
    EXPECT_EQ(init->args[0].asText(), "K9");
    EXPECT_EQ(init->args[1].asText(), InstallId::get());
}

TEST_F(SupersonicTest, ReadinessFollowsTheNetworksReports) {
    auto adapter = make();
    struct Case {
        const char* code;
        const char* message;
        bool ready;
    };
    // The rows run in order on one adapter, so each starts from the state the previous one left. A
    // success report makes it ready only with a count above zero: "2" and "1" do, "0" and the
    // unreadable "x" do not. The "1" after two refusals shows that readiness can return.
    for (const auto& c :
         {Case{"onRVInitSuccess", "2", true}, Case{"onRVNoMoreOffers", "", false},
          Case{"onRVInitSuccess", "0", false}, Case{"onRVInitSuccess", "x", false},
          Case{"onRVInitSuccess", "1", true}, Case{"onRVInitFail", "boom", false}}) {
        native->raiseStatus(c.code, c.message);
        EXPECT_EQ(adapter->isRewardedVideoAvailable("", "", "", ""), c.ready)
            << c.code << c.message;
    }
    EXPECT_TRUE(trackedEvent("errorDetails-boom"));
}

// The close ends a show, and what matters is whether a credit came before it. The credit of
// request 1 must not carry over, so request 2, closed without one, fails; its second close finds
// no open request and adds nothing.
TEST_F(SupersonicTest, ACreditBeforeTheClosePaysOnceAndACloseAloneFails) {
    auto adapter = make();
    native->raiseStatus("onRVInitSuccess", "1");
    adapter->showRewardedVideo(1);
    native->raiseStatus("onRVAdCredited", "");
    native->raiseStatus("onRVDidClose", "");
    EXPECT_EQ(outcomes(), Texts{"supersonic:success:1"});
    adapter->showRewardedVideo(2);
    native->raiseStatus("onRVDidClose", "");
    native->raiseStatus("onRVDidClose", "");
    EXPECT_EQ(outcomes(), Texts{"supersonic:fail:2"});
    native->raiseStatus("onRVAdCredited", "");
    EXPECT_TRUE(outcomes().empty()) << "a credit with no show pays nothing";
}

// --- AdColony ----------------------------------------------------------------------------------

TEST_F(RewardedAdaptersTest, AdColonyReadsItsOutcomeFromTheRewardStatus) {
    settings("<text lang=\"adc\">appID,A1;rewardZone,Z1</text>");
    auto native = extension(AdColonyAd::EXTENSION_ID, {"configure", "showV4VC"});
    native->reply("isSupported", Value(true));
    native->reply("isV4VCAvailable", Value(true));
    auto adapter = AdNetworkBase::create<AdColonyAd>();
    ASSERT_EQ(rewarded->adapters.size(), 1u);
    EXPECT_EQ(lastCall(*native, "configure")->args[2].asText(), "Z1");
    struct Case {
        const char* code;
        const char* outcome;
    };
    // Raised for each row, so an outcome delivered late for an earlier show would appear with the
    // wrong number and fail the comparison.
    RewardRequestId request = 1;
    // The result sits in the status code, in the field after the first bar. "true" pays, "false"
    // or a missing field fails, and the name may stand after other text, as in "x
    // V4VCReward|true|5".
    for (const auto& c : {Case{"V4VCReward|true", "success"}, Case{"V4VCReward|false", "fail"},
                          Case{"V4VCReward", "fail"}, Case{"x V4VCReward|true|5", "success"}}) {
        adapter->showRewardedVideo(request);
        // An unrelated status must leave the show open. The reward status is then sent twice, and
        // only the first may report.
        native->raiseStatus("other", "");
        native->raiseStatus(c.code, "");
        native->raiseStatus(c.code, "");
        EXPECT_EQ(outcomes(),
                  Texts{"adcolony:" + std::string(c.outcome) + ":" + std::to_string(request)})
            << c.code;
        ++request;
    }
    // With no video available the show is not left waiting: the request fails straight away, with
    // no status from the network.
    native->reply("isV4VCAvailable", Value(false));
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", ""));
    adapter->showRewardedVideo(9);
    EXPECT_EQ(outcomes(), Texts{"adcolony:fail:9"});
}

// No AdColony extension is scripted here. Where HyprMX and MediaBrix throw, this adapter is still
// created and registered, and just answers that it has no video.
TEST_F(RewardedAdaptersTest, AdColonyWithoutSupportStillRegistersAndAnswersNotReady) {
    auto adapter = AdNetworkBase::create<AdColonyAd>();
    EXPECT_EQ(rewarded->adapters.size(), 1u);
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", ""));
}

// --- Vungle ------------------------------------------------------------------------------------

TEST_F(RewardedAdaptersTest, VunglePaysForMoreThanNineTenthsWatched) {
    // The limit is nine tenths of the length and must be passed, not just reached: 27 of 30 is
    // exactly 0.9 and earns nothing, 28 of 30 is about 0.93 and pays. With length 0 the limit is
    // 0, so 0 watched earns nothing and 1 does.
    struct Case {
        double watched, length;
        bool earned;
    };
    for (const auto& c : {Case{27, 30, false}, Case{28, 30, true}, Case{0, 0, false},
                          Case{1, 0, true}, Case{30, 30, true}, Case{0, 30, false}})
        EXPECT_EQ(VungleAd::earned(c.watched, c.length), c.earned) << c.watched << "/" << c.length;
}

// One adapter serves both managers, and both kinds of show end in the same AD_VIEWED status, with
// watched and total time as "28|30". The adapter has to tell them apart by whether a rewarded
// request is open.
TEST_F(RewardedAdaptersTest, VungleReportsOnlyTheRewardedShowsView) {
    settings("<text lang=\"vun\">V1</text>");
    auto native = extension(VungleAd::EXTENSION_ID, {"create", "setIncentivizedBackButtonEnabled",
                                                     "displayIncentivizedAd", "displayAd"});
    native->reply("isSupported", Value(true));
    native->reply("isAdAvailable", Value(true));
    auto adapter = AdNetworkBase::create<VungleAd>();
    EXPECT_EQ(interstitial->adapters.size(), 1u);
    EXPECT_EQ(rewarded->adapters.size(), 1u);
    EXPECT_EQ(lastCall(*native, "create")->args[0].list()[0].asText(), "V1");
    adapter->showRewardedVideo(1);
    native->raiseStatus("AD_VIEWED", "28|30");
    native->raiseStatus("AD_VIEWED", "28|30");
    EXPECT_EQ(outcomes(), Texts{"vungle:success:1"});
    adapter->showAd("level_end");
    native->raiseStatus("AD_VIEWED", "30|30");
    EXPECT_TRUE(outcomes().empty()) << "an interstitial's view reports nothing";
    adapter->showRewardedVideo(2);
    // A view that cannot be read settles the open request as a failure. Ignoring it would leave
    // request 2 without an outcome.
    native->raiseStatus("AD_VIEWED", "nonsense");
    EXPECT_EQ(outcomes(), Texts{"vungle:fail:2"});
    native->reply("isAdAvailable", Value(false));
    adapter->showAd("level_end");
    // The count runs over the whole test, so 1 also shows that the earlier showAd, made while an
    // ad was available, asked for no backup.
    EXPECT_EQ(interstitial->backups, 1);
    adapter->showRewardedVideo(3);
    EXPECT_EQ(outcomes(), Texts{"vungle:fail:3"});
}

// --- AppLovin ----------------------------------------------------------------------------------

class ApplovinTest : public RewardedAdaptersTest {
protected:
    // The adapter asks for its first video while it is being created, so the preload count is
    // already 1 when this returns.
    std::shared_ptr<ApplovinAd> make(const std::string& texts = "") {
        settings("<text lang=\"lov\">sdkKey,SECRETKEY</text>" + texts);
        native =
            extension(ApplovinAd::EXTENSION_ID, {"setSdkKey", "setVerboseLogging", "initializeSdk",
                                                 "preloadAd", "showPreloadedAd", "loadAndShowAd"});
        return AdNetworkBase::create<ApplovinAd>();
    }
    std::shared_ptr<ScriptedExtension> native;
};

TEST_F(ApplovinTest, VerboseLoggingOnlyWithTheDebugLog) {
    // The debug setting is changed before each make(), because the adapter passes it to the
    // network when it starts.
    host->setDebugOutput("false");
    make();
    EXPECT_FALSE(lastCall(*native, "setVerboseLogging")->args[0].asBool());
    platform::ext::ExtensionRegistry::clear();
    // "logcat" also counts as debug output, not just "true". The log check below covers both runs,
    // so the key must stay out of the log even with verbose logging on.
    host->setDebugOutput("logcat");
    make();
    EXPECT_TRUE(lastCall(*native, "setVerboseLogging")->args[0].asBool());
    EXPECT_FALSE(log.contains("SECRETKEY"));
}

// A load status reads "true|rewarded|0": whether it loaded, for which kind of ad, and a code.
// Showing uses up the loaded video at once, so the adapter is not ready again until the next load.
// The preload count goes from 1 to 2 after the declined show, which lets request 2 run.
TEST_F(ApplovinTest, EveryOutcomePreloadsTheNextVideo) {
    auto adapter = make();
    EXPECT_EQ(native->callCount("preloadAd"), 1u);
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", ""));
    native->raiseStatus("AD_LOADED", "true|rewarded|0");
    EXPECT_TRUE(adapter->isRewardedVideoAvailable("", "", "", ""));
    adapter->showRewardedVideo(1);
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", ""));
    native->raiseStatus("AD_REWARD", "DECLINED_TO_VIEW");
    EXPECT_EQ(outcomes(), Texts{"applovin:fail:1"});
    EXPECT_EQ(native->callCount("preloadAd"), 2u) << "a decline does not end the network's videos";
    native->raiseStatus("AD_LOADED", "true|rewarded|0");
    adapter->showRewardedVideo(2);
    native->raiseStatus("AD_REWARD", "ACCEPTED");
    native->raiseStatus("AD_REWARD", "ACCEPTED");
    EXPECT_EQ(outcomes(), Texts{"applovin:success:2"});
    EXPECT_TRUE(trackedEvent("isRewardVideoAvailable-applovin"));
}

// One showAd may lead to one backup at most. The second failure arrives when the first has already
// asked for it, so the count stays at 1.
TEST_F(ApplovinTest, AFailedInterstitialLoadAsksForOneBackup) {
    auto adapter = make();
    adapter->showAd("level_end");
    native->raiseStatus("AD_LOADED", "false|interstitial|204");
    native->raiseStatus("AD_LOADED", "false|interstitial|500");
    EXPECT_EQ(interstitial->backups, 1);
    EXPECT_TRUE(log.contains("no fill"));
}

// --- the test network ----------------------------------------------------------------------

TEST_F(RewardedAdaptersTest, TheTestNetworkExistsOnlyInDebugBuildsAndTheDesktopTestContext) {
    // Both contexts are held for the whole test, because the rows below keep only raw pointers to
    // them.
    auto desktop = AppContext::desktopContext();
    auto play = AppContext::googlePlayContext();
    struct Case {
        bool debug;
        const AppContext* context;
        bool allowed;
    };
    // A debug build allows the network in whatever context is given, even null. Otherwise only the
    // desktop context does, and a null context counts as not allowed.
    for (const auto& c :
         {Case{true, play.get(), true}, Case{true, nullptr, true}, Case{false, desktop.get(), true},
          Case{false, play.get(), false}, Case{false, nullptr, false}})
        EXPECT_EQ(TestRewardVideoAd::allowed(c.debug, c.context), c.allowed);
}

TEST_F(RewardedAdaptersTest, TheTestNetworksOverlayDecidesOnceAndOnlyDuringAShow) {
    // Uses the default overlay function first. With no overlay registered nothing could ever
    // decide the show, so request 1 fails at once.
    auto adapter = AdNetworkBase::create<TestRewardVideoAd>();
    EXPECT_TRUE(adapter->isRewardedVideoAvailable("", "", "", ""));
    overlays::ActionManager::doAction("rewardedVideoSuccess");
    EXPECT_TRUE(outcomes().empty()) << "no show, no reward";
    adapter->showRewardedVideo(1);
    EXPECT_EQ(outcomes(), Texts{"testRewardVideoAd:fail:1"}) << "no overlay registered";

    Texts locations;
    // Returning true claims that an overlay opened, so the show stays open until an action decides
    // it. The lambda captures a local by reference; TearDown puts the default back.
    TestRewardVideoAd::showOverlays = [&](const std::string& location) {
        locations.push_back(location);
        return true;
    };
    adapter->showRewardedVideo(2);
    EXPECT_EQ(locations, Texts{"rewardedVideoTesting"});
    EXPECT_TRUE(outcomes().empty());
    overlays::ActionManager::doAction("rewardedVideoSuccess");
    // Two actions joined by a semicolon, sent after the show was decided. Neither may add a second
    // outcome or turn the success into a failure.
    overlays::ActionManager::doAction("rewardedVideoSuccess;rewardedVideoFail");
    EXPECT_EQ(outcomes(), Texts{"testRewardVideoAd:success:2"});
}

// --- MediaBrix ---------------------------------------------------------------------------------

class MediaBrixTest : public RewardedAdaptersTest {
protected:
    // The argument is the bare content of the "mbr" text. This adapter takes a callback for
    // messages to the game, collected here in messages, and needs an explicit init() after
    // creation.
    std::shared_ptr<MediaBrixAd> make(const std::string& mbr) {
        settings("<text lang=\"mbr\">" + mbr + "</text>");
        native = extension(MediaBrixAd::EXTENSION_ID,
                           {"initialize", "load", "show", "onPause", "onResume", "onDestroy"});
        auto adapter = AdNetworkBase::create<MediaBrixAd>(
            [this](const std::string& m) { messages.push_back(m); });
        adapter->init();
        return adapter;
    }
    // Zones in the order they were loaded, repeats included, so a zone loaded twice shows up
    // twice.
    Texts loads() const {
        Texts zones;
        for (const auto& c : native->calls())
            if (c.functionName == "load")
                zones.push_back(c.args[0].asText());
        return zones;
    }
    std::shared_ptr<ScriptedExtension> native;
    Texts messages;
};

TEST_F(MediaBrixTest, WithoutItsExtensionTheAdapterCannotBeMade) {
    EXPECT_THROW(AdNetworkBase::create<MediaBrixAd>(), std::runtime_error);
}

TEST_F(MediaBrixTest, SettingMbrGivesTheIdTextsAndZones) {
    struct Case {
        const char* mbr;
        const char* appID;
        const char* mode;
        const char* rescueTitle;
        Texts loaded;
    };
    // A text without a comma is the app id itself, with mode "rewards". Otherwise it holds
    // key,value pairs split by semicolons. The rescue title is helpTitle if it has a value, else
    // achievementText, else "Title": the second row's empty helpTitle gives "Yay", the third gives
    // "Help!". Without a mode no zone is loaded.
    const std::vector<Case> cases = {
        {"PLAIN42", "PLAIN42", "rewards", "Title", {"Android_Rewards"}},
        {"appID,A7;achievementText,Yay;rewardText,More;mode,both;helpTitle,",
         "A7",
         "both",
         "Yay",
         {"Android_Rewards", "Android_Rescue"}},
        {"appID,A7;achievementText,Yay;mode,rescue;helpTitle,Help!",
         "A7",
         "rescue",
         "Help!",
         {"Android_Rescue"}},
        {"appID,A7;achievementText,Yay", "A7", "", "Yay", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mbr);
        platform::ext::ExtensionRegistry::clear();
        auto adapter = make(c.mbr);
        EXPECT_EQ(adapter->networkName, "mediabrix");
        EXPECT_EQ(adapter->appID, c.appID);
        EXPECT_EQ(adapter->supportMode, c.mode);
        EXPECT_EQ(adapter->rescueTitle, c.rescueTitle);
        const auto* init = lastCall(*native, "initialize");
        ASSERT_TRUE(init);
        // rfind with position 0 can match only at the start, so this checks that the address
        // begins with the prefix.
        EXPECT_EQ(init->args[0].asText().rfind("https://", 0), 0u);
        EXPECT_EQ(init->args[1].asText(), c.appID);
        // Zones load when the network reports its start. init() alone loads none, as the later
        // tests that never send this status show.
        native->raiseStatus("onStarted", "ok");
        EXPECT_EQ(loads(), c.loaded);
    }
    EXPECT_TRUE(log.contains("has an appID but no mode"));
}

// Only the rescue zone is ready, so "help" finds a video while "achievement" asks for the other
// zone and does not. "replace" names no type, and an unknown type is also tracked. In the last
// call the second argument, "Nice", becomes the title sent with the ad.
TEST_F(MediaBrixTest, TheTypeChoosesTheZone) {
    auto adapter = make("appID,A;mode,both");
    native->raiseStatus("onAdReady", "Android_Rescue");
    EXPECT_TRUE(adapter->isRewardedVideoAvailable("help", "replace", "replace", "replace"));
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("achievement", "replace", "replace", "replace"));
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("replace", "replace", "replace", "replace"));
    EXPECT_FALSE(adapter->isRewardedVideoAvailable("standard", "replace", "replace", "replace"));
    EXPECT_TRUE(trackedEvent("rewardStats-mediabrix-fail-unsupported-type: standard"));
    adapter->isRewardedVideoAvailable("help", "Nice", "replace", "replace");
    EXPECT_EQ(adapter->mbVars["title"].asText(), "Nice");
}

TEST_F(MediaBrixTest, EachShowTellsTheGameOnceAndLoadsItsZoneAgain) {
    auto adapter = make("appID,A;mode,both");
    native->raiseStatus("onAdReady", "Android_Rescue");
    // The show itself takes only a request id, so the type is given in this call, which must come
    // first.
    ASSERT_TRUE(adapter->isRewardedVideoAvailable("help", "replace", "replace", "replace"));
    adapter->showRewardedVideo(1);
    EXPECT_EQ(lastCall(*native, "show")->args[0].asText(), "Android_Rescue");
    // The confirmation comes before the close and makes it a success. The repeated close sends no
    // second message and loads the zone no second time.
    native->raiseStatus("onAdRewardConfirmation", "Android_Rescue");
    native->raiseStatus("onAdClosed", "Android_Rescue");
    native->raiseStatus("onAdClosed", "Android_Rescue");
    EXPECT_EQ(messages, Texts{"rewardVideoComplete"});
    EXPECT_EQ(loads(), Texts{"Android_Rescue"});

    messages.clear();
    native->raiseStatus("onAdReady", "Android_Rewards");
    ASSERT_TRUE(adapter->isRewardedVideoAvailable("achievement", "replace", "replace", "replace"));
    adapter->showRewardedVideo(2);
    // A close without a confirmation counts as declined: the game hears of a failure, and a
    // separate event is tracked.
    native->raiseStatus("onAdClosed", "Android_Rewards");
    EXPECT_EQ(messages, Texts{"rewardVideoFail"});
    EXPECT_TRUE(trackedEvent("rewardDeclined-mediabrix"));
    messages.clear();
    adapter->showRewardedVideo(3);
    EXPECT_EQ(messages, Texts{"rewardVideoFail"}) << "nothing ready: a failure at once";
    EXPECT_TRUE(outcomes().empty()) << "MediaBrix never reports to the manager";
}

// The wait counts from the moment the app is active again. Neither the 60000 ms before it went
// inactive nor the RETRY_MS spent inactive shortens it: one millisecond before a full RETRY_MS
// after the return there is still no load, and the next millisecond brings it.
TEST_F(MediaBrixTest, AnUnavailableRewardsZoneLoadsAgainTwoMinutesAfterTheAppIsBack) {
    auto adapter = make("appID,A;mode,rewards");
    native->raiseStatus("onAdUnavailable", "Android_Rewards");
    loop.runFor(60000);
    Application::instance().setActive(false);
    loop.runFor(MediaBrixAd::RETRY_MS);
    EXPECT_TRUE(loads().empty());
    Application::instance().setActive(true);
    loop.runFor(MediaBrixAd::RETRY_MS - 1);
    EXPECT_TRUE(loads().empty());
    loop.runFor(1);
    EXPECT_EQ(loads(), Texts{"Android_Rewards"});
    EXPECT_TRUE(trackedEvent("Android_Rewards-Unavailable-mediabrix"));
}

}  // namespace
}  // namespace qmgamewrapper::adservices::rewarded
