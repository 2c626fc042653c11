#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NetworkFixture.h"
#include "host/qmgamewrapper/adservices/networks/AdBudizAd.h"
#include "host/qmgamewrapper/adservices/networks/AdMobAd.h"
#include "host/qmgamewrapper/adservices/networks/AppNextAd.h"
#include "host/qmgamewrapper/adservices/networks/AppSponsorAd.h"
#include "host/qmgamewrapper/adservices/networks/ChartBoostAd.h"
#include "host/qmgamewrapper/adservices/networks/CreateNetwork.h"
#include "host/qmgamewrapper/adservices/networks/FuseBoxAd.h"
#include "host/qmgamewrapper/adservices/networks/GameHouseAd.h"
#include "host/qmgamewrapper/adservices/networks/HeyzapAd.h"
#include "host/qmgamewrapper/adservices/networks/HualeAd.h"
#include "host/qmgamewrapper/adservices/networks/LoopMeAd.h"
#include "host/qmgamewrapper/adservices/networks/MobileCoreAd.h"
#include "host/qmgamewrapper/adservices/networks/XplodeAd.h"

namespace qmgamewrapper::adservices::networks {
namespace {

using platform::value::List;
using platform::value::Value;
using Script = std::function<void(ScriptedExtension&)>;

constexpr const char* HASH = "MC7Q2ZK4XW9A1B8N3V6T5R0YLP2HD";

/// Fuse's availability check, answered through the function it is handed.
Script fuseAnswers(bool available, int32_t errorCode) {
    return [=](ScriptedExtension& native) {
        native.replyWith("checkAdAvailable", [=](const List& args) {
            args.at(0).call({available, errorCode});
            return Value();
        });
    };
}

/// One network as the table drives it.
struct NetworkCase {
    std::string name;
    Settings settings;
    std::string extensionId;
    std::function<std::shared_ptr<AdNetworkBase>()> create;
    /// Makes the fake answer every call of a network that has an advert and shows it.
    Script answer;
    /// What the network is asked when it is made, and for an advert.
    std::vector<std::string> startCalls;
    std::vector<std::string> showCalls;
    /// The network's report that its advert closed, when it has one.
    std::string closeEvent;
    /// The network has no advert: scripted before the show, or reported after it.
    Script refuseBefore;
    Script refuseAfter;
    /// The show call that fails in the native side.
    std::string showCall;
    /// Values that no log line may hold.
    std::vector<std::string> secrets;
    /// Runs once the network is made (Fuse's session start).
    Script started = [](ScriptedExtension&) {};
};

Script answering(std::vector<std::pair<std::string, Value>> replies) {
    return [=](ScriptedExtension& native) {
        for (const auto& [function, reply] : replies)
            native.reply(function, reply);
    };
}

Script replying(const std::string& function, Value reply) {
    return [=](ScriptedExtension& native) { native.reply(function, reply); };
}

Script raising(const std::string& code, const std::string& level = {}) {
    return [=](ScriptedExtension& native) { native.raiseStatus(code, level); };
}

const Script nothing = [](ScriptedExtension&) {};

std::vector<NetworkCase> cases() {
    return {
        {"admob",
         {{"adm", "unit-7731"}},
         AdMobAd::EXTENSION_ID,
         createIfKeyed<AdMobAd>,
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
         createIfKeyed<AppSponsorAd>,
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
         createIfKeyed<AppNextAd>,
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
         createIfKeyed<LoopMeAd>,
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
         createIfKeyed<HualeAd>,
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
         createIfKeyed<XplodeAd>,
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
         createIfKeyed<AdBudizAd>,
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
         createIfKeyed<FuseBoxAd>,
         [](ScriptedExtension& native) {
             native.reply("startSession", {});
             native.reply("showAd", {});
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
         createIfKeyed<GameHouseAd>,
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
         createIfKeyed<ChartBoostAd>,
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
         createIfKeyed<HeyzapAd>,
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
         createIfKeyed<MobileCoreAd>,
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

/// Each network on its scripted extension, under the host's own manager. A scripted network
/// "backupnet" stands behind it: the server's weights give both the same weight, and the
/// draws name the network under test first and the backup after it.
class InterstitialNetworksTest : public NetworkFixture {
protected:
    /// Makes the network with its fake answering, behind a backup network; the manager has
    /// read its weights.
    std::shared_ptr<AdNetworkBase> makeWithBackup(const NetworkCase& c) {
        native = ScriptedExtension::install(c.extensionId);
        c.answer(*native);
        serveWeights(R"({"network":")" + c.name + R"(","packageNetworkWeights":[{"network":")" +
                     c.name + R"(","weight":1},{"network":"backupnet","weight":1}]})");
        startManager(c.settings);
        auto adapter = c.create();
        c.started(*native);
        addScripted("backupnet");
        EXPECT_TRUE(weightsRead()) << c.name;
        drawSequence({0.0, 0.99});
        return adapter;
    }
    /// Asks the manager for an interstitial, and gives the calls it made of the network.
    std::vector<std::string> request(const std::string& location = "level_end") {
        const size_t before = native->calls().size();
        manager().showAd(location);
        return callsOf(*native, before);
    }
    void expectNoSecretLogged(const NetworkCase& c) {
        for (const auto& secret : c.secrets)
            for (const auto& line : log.lines())
                EXPECT_EQ(line.find(secret), std::string::npos) << c.name << ": " << line;
    }

    std::shared_ptr<ScriptedExtension> native;
};

TEST_F(InterstitialNetworksTest, EachIsMadeWithItsKeyOnlyAndRegistersLast) {
    for (const auto& c : cases()) {
        native = ScriptedExtension::install(c.extensionId);
        c.answer(*native);
        startManager({});
        EXPECT_EQ(c.create(), nullptr) << c.name;
        EXPECT_TRUE(native->calls().empty()) << c.name;

        startManager(c.settings);
        auto adapter = c.create();
        ASSERT_NE(adapter, nullptr) << c.name;
        EXPECT_EQ(adapter->networkName, c.name);
        EXPECT_EQ(callsOf(*native), c.startCalls) << c.name;
        EXPECT_EQ(manager().adProviders(), std::vector<std::shared_ptr<AdNetworkBase>>{adapter})
            << c.name;
        EXPECT_TRUE(logged("Created Ad Provider:" + c.name)) << c.name;
        platform::ext::ExtensionRegistry::clear();
    }
}

TEST_F(InterstitialNetworksTest, WithoutItsExtensionNoneServesTheManager) {
    for (const auto& c : cases()) {
        startManager(c.settings);
        // Most fail to be made, so the start-up's guarded block reports them; AdMob and
        // GameHouse are made, find their network unsupported, and stay out.
        try {
            auto adapter = c.create();
            EXPECT_TRUE(c.name == "admob" || c.name == "gamehouse") << c.name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("not installed"), std::string::npos) << c.name;
        }
        EXPECT_TRUE(manager().adProviders().empty()) << c.name;
    }
}

TEST_F(InterstitialNetworksTest, ANetworkThatFailsToStartIsRegisteredNowhere) {
    for (const auto& c : cases()) {
        if (c.startCalls.empty())
            continue;
        native = ScriptedExtension::install(c.extensionId);
        c.answer(*native);
        const auto& last = c.startCalls.back();
        native->fail(last.substr(0, last.find('(')), "refused key");
        startManager(c.settings);
        EXPECT_THROW(c.create(), std::runtime_error) << c.name;
        EXPECT_TRUE(manager().adProviders().empty()) << c.name;
        EXPECT_FALSE(logged("refused key")) << c.name;
        platform::ext::ExtensionRegistry::clear();
    }
}

TEST_F(InterstitialNetworksTest, AnAvailableAdvertIsShownAndItsCloseReportsNothing) {
    for (const auto& c : cases()) {
        auto adapter = makeWithBackup(c);
        EXPECT_EQ(request(), c.showCalls) << c.name;
        EXPECT_TRUE(logged("Showing ad in location:level_end using provider:" + c.name));
        if (!c.closeEvent.empty())
            native->raiseStatus(c.closeEvent, "");
        EXPECT_TRUE(scriptedShows().empty()) << c.name;
        EXPECT_EQ(manager().currentNetwork(), adapter) << c.name;
        // The game location never reaches the network.
        for (const auto& call : native->calls())
            for (const auto& arg : call.args)
                EXPECT_NE(arg.toString(), "level_end") << c.name;
        expectNoSecretLogged(c);
    }
}

TEST_F(InterstitialNetworksTest, ARefusedAdvertGoesToTheNextNetworkOfTheChain) {
    for (const auto& c : cases()) {
        makeWithBackup(c);
        c.refuseBefore(*native);
        request("game_end");
        c.refuseAfter(*native);
        EXPECT_EQ(scriptedShows(), std::vector<std::string>{"backupnet@game_end"}) << c.name;
        EXPECT_TRUE(logged("showing backup ad. provider count:0")) << c.name;
        expectNoSecretLogged(c);
    }
}

TEST_F(InterstitialNetworksTest, AFailingShowGoesToTheNextNetworkOfTheChain) {
    for (const auto& c : cases()) {
        makeWithBackup(c);
        native->fail(c.showCall, "native failure");
        request("game_end");
        EXPECT_EQ(scriptedShows(), std::vector<std::string>{"backupnet@game_end"}) << c.name;
    }
}

}  // namespace
}  // namespace qmgamewrapper::adservices::networks
