/*
 * Describes each interstitial network as one row of data, so that the same tests can drive them
 * all. A row gives the settings and factory that make the network, scripts for its native side,
 * and the exact calls expected at start and for a show. The small helpers build those scripts as
 * functions that are run later on the installed extension: replies before a call is made, statuses
 * once the network is there to hear them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NetworkFixture.h"
#include "host/qmgamewrapper/adservices/networks/AdBudizAd.h"
#include "host/qmgamewrapper/adservices/networks/AdMobAd.h"
#include "host/qmgamewrapper/adservices/networks/AppNextAd.h"
#include "host/qmgamewrapper/adservices/networks/AppSponsorAd.h"
#include "host/qmgamewrapper/adservices/networks/ChartBoostAd.h"
#include "host/qmgamewrapper/adservices/networks/FuseBoxAd.h"
#include "host/qmgamewrapper/adservices/networks/GameHouseAd.h"
#include "host/qmgamewrapper/adservices/networks/HeyzapAd.h"
#include "host/qmgamewrapper/adservices/networks/HualeAd.h"
#include "host/qmgamewrapper/adservices/networks/LoopMeAd.h"
#include "host/qmgamewrapper/adservices/networks/MobileCoreAd.h"
#include "host/qmgamewrapper/adservices/networks/XplodeAd.h"

namespace qmgamewrapper::adservices::networks {

using platform::value::List;
using platform::value::Value;
using Script = std::function<void(ScriptedExtension&)>;

// The same value serves as the "mch" setting, as the first argument expected in MobileCore's init
// call and as the secret that must stay out of the log.
inline constexpr const char* HASH = "MC7Q2ZK4XW9A1B8N3V6T5R0YLP2HD";

/// Fuse's availability check, answered through the function it is handed.
inline Script fuseAnswers(bool available, int32_t errorCode) {
    // Captures by value because the script runs after this function has returned.
    return [=](ScriptedExtension& native) {
        native.replyWith("checkAdAvailable", [=](const List& args) {
            // The answer function is called before checkAdAvailable returns, so the network gets
            // its answer in the middle of its own request. For example, (true, 0) lets the show go
            // ahead and (false, 0) sends it to the backup.
            args.at(0).call({available, errorCode});
            return Value();
        });
    };
}

/// One network as the table drives it.
struct NetworkCase {
    // Rows fill these fields by position, so a new field must go where the table expects it, or at
    // the end with a default as started has. The name is also the one used in the served weights
    // and the log lines.
    std::string name;
    // With these settings create makes the network; with none at all it returns null.
    Settings settings;
    std::string extensionId;
    // Goes through the start-up path, so it can return null or throw, and it registers the adapter
    // with the manager.
    std::function<std::shared_ptr<AdNetworkBase>()> create;
    /// Makes the fake answer every call of a network that has an advert and shows it.
    Script answer;
    /// What the network is asked when it is made, and for an advert.
    std::vector<std::string> startCalls;
    // Compared as text in call order, with arguments joined by commas and a passed function
    // written as "function". A missing, extra or reordered call fails the test.
    std::vector<std::string> showCalls;
    /// The network's report that its advert closed, when it has one.
    std::string closeEvent;
    /// The network has no advert: scripted before the show, or reported after it.
    Script refuseBefore;
    // Runs after the request, for networks that accept a show and report the failure later by
    // status. Together with refuseBefore it covers both kinds, and each row uses just one of them.
    Script refuseAfter;
    /// The show call that fails in the native side.
    std::string showCall;
    /// Values that no log line may hold.
    std::vector<std::string> secrets;
    /// Runs once the network is made (Fuse's session start).
    Script started = [](ScriptedExtension&) {};
};

// An empty {} in a row stands for a default Value, enough for calls whose result carries no
// answer. Calls that decide something, such as isReady or isSupported, are given a real one.
inline Script answering(std::vector<std::pair<std::string, Value>> replies) {
    return [=](ScriptedExtension& native) {
        for (const auto& [function, reply] : replies)
            native.reply(function, reply);
    };
}

// Run after the row's answer script, this replaces the earlier reply for the function:
// AppSponsor's isReady changes from true to false while the other replies stay.
inline Script replying(const std::string& function, Value reply) {
    return [=](ScriptedExtension& native) { native.reply(function, reply); };
}

// A status is sent at once to whoever is listening, so this must run after the network is made.
// The level carries the detail: "No fill" for AdMob, and the actual error for MobileCore's
// "offerwall" code.
inline Script raising(const std::string& code, const std::string& level = {}) {
    return [=](ScriptedExtension& native) { native.raiseStatus(code, level); };
}

// Lets tests run each script without asking whether it is set; calling an empty std::function
// would throw.
inline const Script nothing = [](ScriptedExtension&) {};

/// Every interstitial network, in the start-up's key order.
inline std::vector<NetworkCase> cases() {
    // Within a row the start calls, show calls and secrets repeat values from its settings, so
    // changing a key means changing them together. An empty close event skips that step in the
    // test, and an empty start list leaves the row out of the failed start test.
    return {
        {"admob",
         {{"adm", "unit-7731"}},
         AdMobAd::EXTENSION_ID,
         createThroughStartUp<AdMobAd>,
         answering({{"isSupported", true}, {"init", {}}, {"loadInterstitial", {}}}),
         {"isSupported()", "init(unit-7731)"},
         {"loadInterstitial(unit-7731,true)"},
         "SCREEN_DISMISSED",
         nothing,
         raising("FAILED_TO_RECEIVE_AD", "No fill"),
         "loadInterstitial",
         {"unit-7731"}},
        {"appsponsor",
         {{"aps", "zone-3385"}},
         AppSponsorAd::EXTENSION_ID,
         createThroughStartUp<AppSponsorAd>,
         answering({{"create", {}}, {"load", {}}, {"isReady", true}, {"presentAd", {}}}),
         {"create(zone-3385)", "load()"},
         {"isReady()", "presentAd()"},
         "AppSponsorEvent.AD_WILLDISAPPEAR",
         replying("isReady", false),
         nothing,
         "presentAd",
         {"zone-3385"}},
        {"appnext",
         {{"apn", "place-0912"}},
         AppNextAd::EXTENSION_ID,
         createThroughStartUp<AppNextAd>,
         answering({{"init", {}}, {"setShouldOfferEmail", {}}, {"showPopup", {}}}),
         {"init(place-0912)", "setShouldOfferEmail(false)"},
         {"showPopup()"},
         "",
         replying("showPopup", false),
         nothing,
         "showPopup",
         {"place-0912"}},
        {"loopme",
         {{"loo", "loop-4471"}},
         LoopMeAd::EXTENSION_ID,
         createThroughStartUp<LoopMeAd>,
         answering({{"createInstance", {}}, {"load", {}}, {"isReady", true}, {"show", {}}}),
         {"createInstance(loop-4471)", "load()"},
         {"isReady()", "show()"},
         "onLoopMeInterstitialHide",
         replying("isReady", false),
         nothing,
         "show",
         {"loop-4471"}},
        {"huale",
         {{"hua", "any"}},
         HualeAd::EXTENSION_ID,
         createThroughStartUp<HualeAd>,
         answering({{"showAd", {}}}),
         {},
         {"showAd(2,102)"},
         "SCREEN_CLOSED",
         replying("showAd", false),
         nothing,
         "showAd",
         {}},
        {"xplode",
         {{"xpl", "appHandle,hand-5521;appSecret,secret-8890"}},
         XplodeAd::EXTENSION_ID,
         createThroughStartUp<XplodeAd>,
         answering({{"initialize", {}}, {"presentPromotion", {}}}),
         {"initialize(hand-5521,secret-8890,function)"},
         {"presentPromotion(intersitial)"},
         "",
         replying("presentPromotion", false),
         nothing,
         "presentPromotion",
         {"hand-5521", "secret-8890"}},
        {"adbudiz",
         {{"adb", ""}},
         AdBudizAd::EXTENSION_ID,
         createThroughStartUp<AdBudizAd>,
         answering({{"cacheAds", {}}, {"setAndroidPublisherKey", {}}, {"showAd", {}}}),
         {"cacheAds()", "setAndroidPublisherKey(com.tembrik.moss.lantern)"},
         {"showAd()"},
         "",
         nothing,
         raising("didFailToShowAd"),
         "showAd",
         {}},
        {"fusebox",
         {{"fus", "fuse-6620"}},
         FuseBoxAd::EXTENSION_ID,
         createThroughStartUp<FuseBoxAd>,
         [](ScriptedExtension& native) {
             // Fuse cannot use the plain reply list, because its availability comes through a
             // callback and not as a return value.
             native.reply("startSession", {});
             native.reply("showAd", {});
             // fuseAnswers only builds the script; the second pair of parentheses runs it on this
             // extension. The row also raises the session start once the network is made, since
             // before that Fuse passes requests straight to the backup.
             fuseAnswers(true, 0)(native);
         },
         {"startSession(fuse-6620)"},
         {"checkAdAvailable(function)", "showAd(function)"},
         "DidCloseInterstitial",
         fuseAnswers(false, 0),
         nothing,
         "checkAdAvailable",
         {"fuse-6620"},
         raising("SessionStartReceived")},
        {"gamehouse",
         {{"gho", "gh-2209"}},
         GameHouseAd::EXTENSION_ID,
         createThroughStartUp<GameHouseAd>,
         answering({{"isSupported", true},
                    {"create", {}},
                    {"beginRequestingInterstitialAds", {}},
                    {"presentInterstitialAd", "Presented"}}),
         {"isSupported()", "create(gh-2209)", "beginRequestingInterstitialAds()"},
         {"presentInterstitialAd(interstitial)"},
         "AD_CLOSED",
         replying("presentInterstitialAd", "NotPresented"),
         nothing,
         "presentInterstitialAd",
         {"gh-2209"}},
        {"chartboost",
         {{"cbi", "cb-1187"}, {"cbs", "cbsig-4410"}},
         ChartBoostAd::EXTENSION_ID,
         createThroughStartUp<ChartBoostAd>,
         answering({{"init", {}}, {"showInterstitial", {}}}),
         {"init(cb-1187,cbsig-4410)"},
         {"showInterstitial()"},
         "",
         nothing,
         raising("didFailToLoadInterstitial"),
         "showInterstitial",
         {"cb-1187", "cbsig-4410"}},
        {"heyzap",
         {{"zap", "hz-9034"}},
         HeyzapAd::EXTENSION_ID,
         createThroughStartUp<HeyzapAd>,
         answering({{"start", {}}, {"show", {}}}),
         {"start(hz-9034)"},
         {"show()"},
         "",
         nothing,
         raising("failed"),
         "show",
         {"hz-9034"}},
        {"mobilecore",
         {{"mco", ""}, {"mch", HASH}},
         MobileCoreAd::EXTENSION_ID,
         createThroughStartUp<MobileCoreAd>,
         answering({{"init", {}}, {"showOfferwall", {}}}),
         {std::string("init(") + HASH + ",0,10)"},
         {"showOfferwall()"},
         "",
         nothing,
         raising("offerwall", "OFFERWALL_SHOW_ERROR"),
         "showOfferwall",
         {HASH}},
    };
}

}  // namespace qmgamewrapper::adservices::networks
