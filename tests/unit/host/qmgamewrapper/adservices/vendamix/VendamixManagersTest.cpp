/*
 * Runs the Vendamix managers against a scripted extension in place of the native connector. Calls
 * going out are read from the extension's record, events coming in are raised on it, and what the
 * game would hear is read from the captured log. The readers `calls()`, `shows()` and
 * `toldTheGame()` each return only what is new since the last look, so the place where a test
 * calls them decides what it compares. Most tests begin with `start()`, which builds the
 * interstitial manager, then the reward manager on top of it, and discards the calls of their
 * set-up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/appconnector/Vendamix.h"
#include "host/appconnector/VendamixEvent.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/vendamix/InterstitialAdManagerVendamix.h"
#include "host/qmgamewrapper/adservices/vendamix/RewardAdManagerVendamix.h"
#include "host/qmgamewrapper/controllers/SingleAppController.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::adservices::vendamix {
namespace {

using appconnector::Vendamix;
using platform::ext::ScriptedExtension;
using platform::value::List;
using platform::value::Value;
using Strings = std::vector<std::string>;

/// Functions of the connector the managers call; the fake answers each with nothing unless
/// a test scripts it.
const Strings kQuiet = {"initialize",
                        "showInterstitialAd",
                        "setSuccessAdsVars",
                        "setHelperAdsVars",
                        "showSuccessAd",
                        "showHelperAd",
                        "showNeutralAd",
                        "filterSuccessAds",
                        "filterHelperAds",
                        "filterNeutralAds",
                        "setSuccessAdsAutoMode",
                        "setHelperAdsAutoMode",
                        "setNeutralAdsAutoMode",
                        "rewardedAdSetupComplete",
                        "reportAchievement",
                        "showMoreGames",
                        "enablePushNotifications",
                        "enterGameScreen",
                        "showAdOverlay",
                        "advanceAdOverlay",
                        "hideAdOverlay"};

/// The two connector-mode managers in the host's slots, on the connector's scripted
/// extension, beside an app controller with no game loaded (what it tells the game shows
/// in the log) and the host's debug log captured.
class VendamixManagersTest : public ::testing::Test {
public:
    void SetUp() override {
        platform::runtime::Folders::configure(folder.path(), folder.path(), folder.path());
        // The tests read the host's messages from the log, so its debug output has to be on before
        // anything is made.
        host->setDebugOutput("true");
        auto context = AppContext::desktopContext();
        context->skipSplash = true;
        QMGameWrapper::appController = std::make_shared<controllers::SingleAppController>(
            display, platform::classic::Rect{0, 0, 1024, 600}, context);
        // Has to be in place before a manager is made, because the managers call the connector
        // while they are being constructed.
        native = ScriptedExtension::install(Vendamix::EXTENSION_ID);
        for (const auto& f : kQuiet)
            native->reply(f, {});
        // Gives each kind its own provider name, so "getHelperAdNetworkName" answers "netHelper",
        // the name the tests later find in the log. `kind` points to a string literal and stays
        // valid after the loop. The GUI answer reads `connectorGUI` at the time of the call, so a
        // test can still change it after this set-up.
        for (const char* kind : {"Success", "Helper", "Neutral"}) {
            native->replyWith(std::string("get") + kind + "AdNetworkName",
                              [kind](const List&) { return Value(std::string("net") + kind); });
            native->replyWith(std::string("does") + kind + "AdProvideGUI",
                              [this](const List&) { return Value(connectorGUI); });
        }
        settings("");
    }
    // The slots, the orientation and the extension registry are static and would carry over into
    // the next test. The reward manager is dropped before the interstitial one it was built on.
    void TearDown() override {
        QMGameWrapper::rewardAdManager.reset();
        QMGameWrapper::interstitialAdManager.reset();
        QMGameWrapper::appController.reset();
        QMGameWrapper::ORIENTATION = "unknown";
        platform::ext::ExtensionRegistry::clear();
    }

    // Loads a fresh description in the form "key,value;key,value". The text is pasted into the XML
    // unescaped, so it must not hold markup characters.
    static void settings(const std::string& kbz) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description><text lang=\"kbz\">" +
                            kbz + "</text></description></application>");
    }
    /// The two managers as the start-up makes them, interstitials first.
    RewardAdManagerVendamix& start() {
        interstitials = std::make_shared<InterstitialAdManagerVendamix>();
        QMGameWrapper::interstitialAdManager = interstitials;
        rewards = std::make_shared<RewardAdManagerVendamix>(interstitials);
        QMGameWrapper::rewardAdManager = rewards;
        // Throws away the calls of the set-up, so that a test sees only those it causes itself.
        calls();
        return *rewards;
    }
    /// The connector calls made so far, as "function arg arg", and forgets them. The
    /// connector's own "initialize" when it opens its extension is left out.
    Strings calls() {
        Strings out;
        // `seen` is a member, so each look goes on where the last one stopped.
        for (; seen < native->calls().size(); ++seen) {
            if (native->calls()[seen].functionName == "initialize")
                continue;
            std::string line = native->calls()[seen].functionName;
            // One space goes before each argument, even an empty one. An empty first argument
            // therefore shows as two spaces, as in "filterSuccessAds  coins", and a null one as
            // the word "null".
            for (const auto& arg : native->calls()[seen].args)
                line += " " + arg.toString();
            out.push_back(line);
        }
        return out;
    }
    /// The connector calls that show something, and forgets all calls.
    Strings shows() {
        Strings out;
        for (const auto& c : calls())
            if (c.rfind("show", 0) == 0)
                out.push_back(c);
        return out;
    }
    // `level` carries the event's payload, such as the neutral filter "secondNeutral" or the
    // currency amount "40".
    void raise(const std::string& code, const std::string& level = "") {
        native->raiseStatus(code, level);
    }
    /// What the host told the game since the last look.
    Strings toldTheGame() {
        Strings out;
        const std::string prefix = "host: told the game ";
        // The prefix may stand anywhere in a log line; only what follows it is kept, so "host:
        // told the game rewardVideoFail" gives "rewardVideoFail".
        for (; told < log.lines().size(); ++told)
            if (auto at = log.lines()[told].find(prefix); at != std::string::npos)
                out.push_back(log.lines()[told].substr(at + prefix.size()));
        return out;
    }

    fakes::TempFolder folder;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<QMGameWrapper> host = std::make_shared<QMGameWrapper>();
    gamehost::HostDisplay display{1024, 600, 0};
    platform::runtime::LogCapture log;
    std::shared_ptr<ScriptedExtension> native;
    std::shared_ptr<InterstitialAdManagerVendamix> interstitials;
    std::shared_ptr<RewardAdManagerVendamix> rewards;
    bool connectorGUI = true;
    // Two separate cursors: `seen` runs over the extension's calls and `told` over the log lines,
    // so reading one does not move the other.
    size_t seen = 0;
    size_t told = 0;
};

// A kind is set up only when its include key says "true", and its filter is sent only when one is
// given, before its auto mode. The helper text gets "Reward: " in front and an "OK" button behind
// it. The second neutral entry sends a filter but no auto mode of its own. `customUI` becomes the
// last argument and counts as false for "yes". The closing call comes last, even when no kind is
// included.
TEST_F(VendamixManagersTest, TheSetUpConfiguresTheIncludedKindsInOrderAndClosesTheSetUp) {
    struct Case {
        const char* kbz;
        Strings calls;
    };
    const std::vector<Case> cases = {
        {"", {"rewardedAdSetupComplete"}},
        {"includeSuccess,false;customUI,yes", {"rewardedAdSetupComplete"}},
        {"customUI,true;includeSuccess,true;successFilter,coins;successTitle,Well done;"
         "successText,50 coins;includeHelper,true;helperTitle,Stuck?;helperText,a hint;"
         "includeNeutral,true;neutralFilter,calm;neutralTitle,Watch;neutralText,thanks;"
         "includeSecondNeutral,true;secondNeutralFilter,late",
         {"filterSuccessAds  coins", "setSuccessAdsAutoMode Well done 50 coins true",
          "setHelperAdsAutoMode Stuck? Reward: a hint OK true",
          "filterNeutralAds firstNeutral calm", "setNeutralAdsAutoMode Watch thanks true",
          "filterNeutralAds secondNeutral late", "rewardedAdSetupComplete"}},
        {"includeHelper,true;helperFilter,x",
         {"filterHelperAds  x", "setHelperAdsAutoMode  Reward:  OK false",
          "rewardedAdSetupComplete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kbz);
        settings(c.kbz);
        // Moves the cursor past earlier cases, so the next look holds this construction alone.
        calls();
        // Built directly and not with `start()`, which would discard the very calls compared here.
        RewardAdManagerVendamix manager(std::make_shared<InterstitialAdManagerVendamix>());
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(VendamixManagersTest, TheRewardManagerNeedsTheConnectorInterstitialManagerFirst) {
    EXPECT_THROW(RewardAdManagerVendamix(nullptr), std::invalid_argument);
}

// All cases share one manager and run in the order of the table, and some leave state behind: the
// orientation set by one box case still holds for those after it.
TEST_F(VendamixManagersTest, EachOperationMakesItsConnectorCallWithItsArguments) {
    auto& r = start();
    struct Case {
        const char* name;
        std::function<void()> run;
        Strings calls;
    };
    const std::vector<Case> cases = {
        {"interstitial",
         [&] { interstitials->showAd("gameEndScreen", true); },
         {"showInterstitialAd"}},
        {"adapters change nothing",
         [&] {
             // None of these reaches the connector: its adapters are not chosen by the host, so
             // offering one, or reporting an outcome for it, makes no call. A null provider is
             // accepted as well.
             interstitials->showBackupAd();
             interstitials->includeAdProvider(nullptr);
             const auto adapter = std::make_shared<AdNetworkBase>("net");
             r.includeAdProvider(adapter);
             r.videoSuccess(*adapter, 1);
             r.videoFail(*adapter, 1);
             r.pause();
         },
         {}},
        {"currency offer", [&] { r.showCurrencyOffer(); }, {"reportAchievement offer_wall"}},
        {"overlay box",
         [&] { r.showNativeOverlayAd(0.1, 0.2, 0.5, 0.6, true, true); },
         {"showAdOverlay 0.1 0.2 0.5 0.6 100 true"}},
        {"landscape box",
         [&] {
             // The four numbers are the left, top, right and bottom edges as fractions of the 1024
             // by 600 display. Here the box is 300 by 250: 100/1024 = 0.0976562, 50/600 =
             // 0.0833333, (100+300)/1024 = 0.390625 and (50+250)/600 = 0.5.
             QMGameWrapper::ORIENTATION = "landscape";
             r.showNativeAd(100, 50);
         },
         {"showAdOverlay 0.0976562 0.0833333 0.390625 0.5 100 false"}},
        {"portrait box",
         [&] {
             // In portrait x is divided by 600 and y by 1024, and the box reaches 50 further out
             // on both sides: (150-50)/600 = 0.166667 and (150+350)/600 = 0.833333, with 100/1024
             // and 350/1024 for top and bottom. The next case keeps this orientation and shows
             // that the left edge is not clamped: x = 0 gives -50/600 = -0.0833333.
             QMGameWrapper::ORIENTATION = "portrait";
             r.showNativeAd(150, 100);
         },
         {"showAdOverlay 0.166667 0.0976562 0.833333 0.341797 100 false"}},
        {"portrait box at the left edge",
         [&] { r.showNativeAd(0, 0); },
         {"showAdOverlay -0.0833333 0 0.583333 0.244141 100 false"}},
        {"next box", [&] { r.showNextNativeAd(); }, {"advanceAdOverlay"}},
        {"remove box", [&] { r.removeNativeAd(); }, {"hideAdOverlay 100"}},
        {"more games", [&] { r.showMoreGames(); }, {"showMoreGames"}},
        {"notifications", [&] { r.registerForNotifications(); }, {"enablePushNotifications"}},
        {"game state", [&] { r.reportGameState("level_end"); }, {"enterGameScreen level_end true"}},
        {"zone of the success kind",
         [&] { r.changeMediabrixZone("achievement", "t", "r", true, "1234"); },
         {"setSuccessAdsAutoMode t r true", "setSuccessAdsVars mediabrix {\"zone\":1234}"}},
        {"zone of the helper kind",
         [&] { r.changeMediabrixZone("help", "t", "r", false, "Rally Zone"); },
         {"setHelperAdsAutoMode t Reward: r OK false",
          "setHelperAdsVars mediabrix {\"zone\":\"Rally Zone\"}"}},
        {"zone of another placement",
         [&] { r.changeMediabrixZone("standard", "t", "r", false, "z"); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        // Reading the calls also clears them, so each case is compared with its own calls only.
        EXPECT_EQ(calls(), c.calls);
    }
}

// A number stays bare and text that is already a quoted string is kept as it is; other text is
// quoted and its inner quotes escaped. So a zone of 1, "extra": true stays one string and cannot
// add a second key, and a zone that looks like an object becomes text too.
TEST_F(VendamixManagersTest, TheZoneVarsAreJsonWhateverTheZoneHolds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1234", R"({"zone":1234})"},
        {"\"quoted\"", R"({"zone":"quoted"})"},
        {"Rally", R"({"zone":"Rally"})"},
        {"1, \"extra\": true", R"({"zone":"1, \"extra\": true"})"},
        {"{\"a\":1}", R"({"zone":"{\"a\":1}"})"},
        {"", R"({"zone":""})"},
    };
    for (const auto& [zone, vars] : cases)
        EXPECT_EQ(RewardAdManagerVendamix::zoneVars(zone), vars) << zone;
}

// Each kind starts as not ready and changes only when the connector raises an event for it. The
// neutral kind keeps two flags, one per filter, and the unfiltered query reads the one of
// "firstNeutral". That is why the event for "secondNeutral" leaves the plain "standard" query
// false.
TEST_F(VendamixManagersTest, ReadinessComesFromTheConnectorsEventsByKindAndFilter) {
    auto& r = start();
    EXPECT_FALSE(r.isRewardedVideoAvailable("achievement", "t", "", ""));
    EXPECT_FALSE(r.isRewardedVideoAvailable("help", "t", "", ""));
    EXPECT_FALSE(r.isRewardedVideoAvailable("standard", "t", "", ""));
    raise("onNeutralRewardedAdReady", "secondNeutral");
    EXPECT_TRUE(r.isRewardedVideoAvailableFiltered("standard", "secondNeutral"));
    EXPECT_FALSE(r.isRewardedVideoAvailable("standard", "t", "", ""));
    raise("onNeutralRewardedAdReady", "firstNeutral");
    raise("onSuccessRewardedAdReady");
    raise("onHelperRewardedAdReady");
    EXPECT_TRUE(r.isRewardedVideoAvailable("standard", "t", "", ""));
    // The success and helper kinds have one flag each, so the filter given here makes no
    // difference.
    EXPECT_TRUE(r.isRewardedVideoAvailableFiltered("achievement", "anything"));
    EXPECT_TRUE(r.isRewardedVideoAvailableFiltered("help", ""));
    // A type outside the three known ones is not ready, even with all the flags set.
    EXPECT_FALSE(r.isRewardedVideoAvailable("survey", "t", "", ""));
    raise("onHelperRewardedAdUnavailable");
    EXPECT_FALSE(r.isRewardedVideoAvailable("help", "t", "", ""));

    // Showing uses up the readiness of the filter that was shown and leaves the other one alone.
    r.requestRewardedVideoFiltered("standard", "secondNeutral");
    EXPECT_EQ(shows(), (Strings{"showNeutralAd neutral secondNeutral"}));
    EXPECT_FALSE(r.readyStandard2);
    EXPECT_TRUE(r.readyStandard);
}

// No ready event is raised here, and the requests still reach the connector: readiness informs the
// game but does not hold a request back. An unfiltered request has no type of its own and takes
// the one remembered from the query before it.
TEST_F(VendamixManagersTest, ARequestServesTheTypeOfTheLastQueryEvenWhenNothingIsReady) {
    auto& r = start();
    r.isRewardedVideoAvailable("help", "Hint", "", "");
    r.isRewardedVideoAvailableFiltered("standard", "secondNeutral");
    r.isRewardedVideoAvailable("standard", "Coins", "", "");
    r.requestRewardedVideo();
    EXPECT_EQ(r.currentProvider, "netNeutral");
    // The filter is "firstNeutral" although "secondNeutral" was asked about in between, since the
    // last query was an unfiltered one.
    EXPECT_EQ(shows(), (Strings{"showNeutralAd neutral firstNeutral"}));
    // Unknown and empty types show nothing, whether the type comes from the query or is passed
    // with the request.
    for (const char* type : {"survey", ""}) {
        r.isRewardedVideoAvailable(type, "t", "", "");
        r.requestRewardedVideo();
        r.requestRewardedVideoFiltered(type, "f");
        EXPECT_TRUE(shows().empty()) << type;
    }
    r.isRewardedVideoAvailable("achievement", "t", "", "");
    r.requestRewardedVideo();
    // A filtered request brings its own type: the helper ad shows although the last query was
    // about "achievement".
    r.requestRewardedVideoFiltered("help", "");
    EXPECT_EQ(shows(), (Strings{"showSuccessAd success null", "showHelperAd helper null"}));
    // A show alone tells the game nothing; only the connector's outcome events do.
    EXPECT_TRUE(toldTheGame().empty());
}

/// One request and the connector's events after it, and what the game must hear.
struct OutcomeCase {
    const char* name;
    // Short forms that the test expands for each kind; "other:" marks an event of a kind that was
    // not requested.
    Strings events;
    Strings told;
};

// A request is open from the show until its first end. The first grant in that time pays and
// further ones are ignored. A dismissal ends it as "rewardVideoDismissed" after a grant and as
// "rewardVideoFail" without one, while a failure ends it as "rewardVideoFail" in both cases.
// Whatever comes after the end is ignored, so Dismissed followed by Granted gives a single
// "rewardVideoFail".
TEST_F(VendamixManagersTest, EachRequestIsAnsweredWithAtMostOneGrantAndOneEndOfItsKind) {
    const std::vector<OutcomeCase> cases = {
        {"granted then dismissed",
         {"Granted", "Dismissed"},
         {"rewardVideoComplete", "rewardVideoDismissed"}},
        {"dismissed alone", {"Dismissed"}, {"rewardVideoFail"}},
        {"dismissed then granted: the late grant pays nothing",
         {"Dismissed", "Granted"},
         {"rewardVideoFail"}},
        {"granted twice",
         {"Granted", "Granted", "Dismissed"},
         {"rewardVideoComplete", "rewardVideoDismissed"}},
        {"dismissed twice",
         {"Granted", "Dismissed", "Dismissed"},
         {"rewardVideoComplete", "rewardVideoDismissed"}},
        {"failed after a grant", {"Granted", "Failed"}, {"rewardVideoComplete", "rewardVideoFail"}},
        {"failed then granted", {"Failed", "Granted", "Dismissed"}, {"rewardVideoFail"}},
        {"another kind's outcomes are not this request's",
         {"other:Granted", "other:Dismissed", "Dismissed"},
         {"rewardVideoFail"}},
    };
    // The game's type names beside the connector's kind names; each outcome case runs once for
    // each pair.
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"achievement", "Success"}, {"help", "Helper"}, {"standard", "Neutral"}};
    for (const auto& [type, kind] : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(type + ": " + c.name);
            // New managers for each case, so a request left open by one case cannot take the
            // events of the next.
            auto& r = start();
            // Skips what earlier cases left in the log, which is shared by the whole test.
            toldTheGame();
            r.isRewardedVideoAvailable(type, "t", "", "");
            r.requestRewardedVideo();
            // Picks a kind that differs from the requested one: Helper for Success, and Success
            // for the other two.
            const std::string other = kind == "Success" ? "Helper" : "Success";
            for (const auto& e : c.events) {
                const bool foreign = e.rfind("other:", 0) == 0;
                // Six is the length of "other:".
                const std::string what = foreign ? e.substr(6) : e;
                const std::string k = foreign ? other : kind;
                // Grant events are named differently from the rest: for the helper kind "Granted"
                // becomes "onHelperRewardGranted", but "Dismissed" becomes
                // "onHelperRewardedAdDismissed".
                raise(what == "Granted" ? "on" + k + "RewardGranted"
                                        : "on" + k + "RewardedAd" + what);
            }
            EXPECT_EQ(toldTheGame(), c.told);
        }
    }
}

TEST_F(VendamixManagersTest, OutcomesWithNoRequestAndOfAnEndedRequestPayNothing) {
    auto& r = start();
    // No request has been made yet, so none of these events may reach the game, whatever its kind.
    for (const char* e : {"onSuccessRewardGranted", "onSuccessRewardedAdDismissed",
                          "onNeutralRewardGranted", "onHelperRewardedAdFailed"})
        raise(e);
    EXPECT_TRUE(toldTheGame().empty());
    EXPECT_TRUE(log.contains("reward granted with no request of its kind waiting; ignored"));

    r.isRewardedVideoAvailable("achievement", "t", "", "");
    r.requestRewardedVideo();
    raise("onSuccessRewardGranted");
    raise("onSuccessRewardedAdDismissed");
    // The same pair again after the request has ended: neither event adds an entry to the list
    // checked below.
    raise("onSuccessRewardGranted");
    raise("onSuccessRewardedAdDismissed");
    // Needs no new query, as the type is still remembered. The lone dismissal comes out as a
    // failure, which shows that the earlier grant does not count for this request.
    r.requestRewardedVideo();
    raise("onSuccessRewardedAdDismissed");
    EXPECT_EQ(toldTheGame(),
              (Strings{"rewardVideoComplete", "rewardVideoDismissed", "rewardVideoFail"}));
}

// When the connector draws no screen of its own, a request only offers the ad through the game's
// function. The ad is shown, and the request opened for outcomes, once the game answers yes.
TEST_F(VendamixManagersTest, TheGamesOwnOptInScreenAsksFirstWhenTheConnectorDrawsNone) {
    connectorGUI = false;
    auto& r = start();
    Strings offered;
    r.supplyRewardUI([&](const std::string& type, const std::string& title) {
        offered.push_back(type + "/" + title);
    });
    r.isRewardedVideoAvailable("help", "Need a hint?", "", "");
    r.requestRewardedVideo();
    EXPECT_EQ(offered, (Strings{"help/Need a hint?"}));
    EXPECT_TRUE(shows().empty());
    EXPECT_TRUE(log.contains("RewardAdManager::showCustomOptIn"));
    // The ad has been offered but not shown, so no request is open and the grant is ignored.
    raise("onHelperRewardGranted");
    EXPECT_TRUE(toldTheGame().empty()) << "nothing shows before the answer";

    // A no shows nothing but is still logged with the provider's name.
    r.customOptIn(false);
    EXPECT_TRUE(shows().empty());
    EXPECT_TRUE(log.contains("rewardStats-customOptOut-netHelper"));
    r.customOptInFiltered(false, "secondNeutral");
    EXPECT_TRUE(shows().empty());

    // The refusal settled the first offer, so the request is made again before the yes.
    r.requestRewardedVideo();
    r.customOptIn(true);
    EXPECT_EQ(shows(), (Strings{"showHelperAd helper null"}));
    EXPECT_TRUE(log.contains("rewardStats-customOptIn-netHelper"));
    raise("onHelperRewardGranted");
    raise("onHelperRewardedAdDismissed");
    EXPECT_EQ(toldTheGame(), (Strings{"rewardVideoComplete", "rewardVideoDismissed"}));

    r.requestRewardedVideoFiltered("standard", "secondNeutral");
    // A filtered request carries no title, so the offer reuses the one from the last query,
    // although that query was about another type.
    EXPECT_EQ(offered.back(), "standard/Need a hint?");
    // The type comes from the pending request, but the filter comes from this answer: left empty,
    // it leads to "firstNeutral" even though the request named "secondNeutral".
    r.customOptInFiltered(true, "");
    EXPECT_EQ(shows(), (Strings{"showNeutralAd neutral firstNeutral"}));
}

// Amounts arrive as text. The leading number counts and the rest is ignored: "12 coins" pays 12,
// and "0x1F" is read as hexadecimal and pays 31. Text without a leading number gives 0, and the
// listener is still called with it.
TEST_F(VendamixManagersTest, CurrencyGrantsReadTheLeadingNumberAndNeedAListener) {
    auto& r = start();
    // Raised before there is a listener. The grant is logged and dropped, not kept for later.
    raise("onVirtualCurrencyGranted", "40");
    EXPECT_TRUE(
        log.contains("RewardAdManagerVendamix::currencyGranted - no listener yet; the "
                     "grant is dropped"));
    std::vector<int32_t> paid;
    r.listenForCurrencyEvent([&](int32_t amount) { paid.push_back(amount); });
    EXPECT_TRUE(paid.empty()) << "the early grant is not paid later";
    for (const char* param : {"25", "0x1F", "12 coins", "coins", ""})
        raise("onVirtualCurrencyGranted", param);
    EXPECT_EQ(paid, (std::vector<int32_t>{25, 31, 12, 0, 0}));
}

// The interstitial manager by itself passes no outcome on to the game; that begins once a reward
// manager has been built on it.
TEST_F(VendamixManagersTest, InterstitialOutcomesReachTheGameOnceTheRewardManagerListens) {
    interstitials = std::make_shared<InterstitialAdManagerVendamix>();
    QMGameWrapper::interstitialAdManager = interstitials;
    raise("onInterstitialAdDismissed");
    EXPECT_TRUE(toldTheGame().empty());
    // Replaces the manager above with a new pair. From here on a dismissal and a failure are told
    // to the game, while the news that ads are available is not.
    start();
    raise("onInterstitialAdsAvailable");
    raise("onInterstitialAdDismissed");
    raise("onInterstitialAdFailed");
    EXPECT_EQ(toldTheGame(), (Strings{"interstitialDismissed", "interstitialFailed"}));
    EXPECT_TRUE(log.contains("InterstitialAdManagerVendamix:: onInterstitialAdFailed"));
}

TEST_F(VendamixManagersTest, WithoutTheConnectorNothingIsReadyAndNothingReachesTheGame) {
    // Comes before `start()`, so the managers are built with no extension to open. The fixture
    // still holds `native`, which keeps `calls()` usable.
    platform::ext::ExtensionRegistry::clear();
    auto& r = start();
    EXPECT_FALSE(r.isRewardedVideoAvailable("achievement", "t", "", ""));
    r.requestRewardedVideo();
    // With nobody to name a network, the request leaves the provider unset.
    EXPECT_FALSE(r.currentProvider);
    // These calls have to return quietly without a connector. Showing an interstitial still writes
    // its log line, which is checked below as a sign that the call was made.
    interstitials->showAd("main_menu");
    r.showNativeAd(10, 10);
    r.changeMediabrixZone("help", "t", "r", false, "z");
    EXPECT_TRUE(toldTheGame().empty());
    EXPECT_TRUE(log.contains("InterstitialAdManagerVendamix:: showAd"));
}

}  // namespace
}  // namespace qmgamewrapper::adservices::vendamix
