/*
 * Drives the connector singleton against a scripted native extension and checks what crosses the
 * boundary in each direction. One table pairs every operation with the native call it must
 * produce; the fixture uses it to script quiet replies, and two tests walk it, once with the
 * extension installed and once without. The remaining tests cover the conversion of results, the
 * opening "initialize" call and the forwarding of native status events to a dispatcher set by the
 * caller. Because the connector outlives each test, the teardown has to undo both the dispatcher
 * and the registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/appconnector/Vendamix.h"
#include "host/appconnector/VendamixEvent.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"

namespace appconnector {
namespace {

using platform::ext::ExtensionRegistry;
using platform::ext::ScriptedExtension;
using platform::value::List;
using platform::value::Value;

// The reference is to one object for the whole process, so whatever a test sets on it is still set
// when the next test begins unless TearDown undoes it.
Vendamix& vm() {
    return Vendamix::getInstance();
}

/// One operation, and the native call it must make: the function name and the arguments in
/// order, each of the type the native side reads.
struct PassCase {
    // Looks the connector up when it is run, not when the table is built, and drops any result.
    // Tests that care about a result call the operation directly.
    std::function<void()> call;
    // Serves twice: as the key under which installQuiet scripts a reply, and as the name the
    // recorded call must carry.
    std::string function;
    // An optional that is empty still takes a place here as a null value: showSuccessAd("success",
    // nullopt) expects two arguments, not one.
    List args;
};

// Built once, on first use, and shared by the fixture and the tests. An operation added here is
// therefore scripted by installQuiet and run by both table tests without further work, but the
// expected table size must be raised with it.
const std::vector<PassCase>& passCases() {
    // Integers are written as int32_t so that the value gets the exact type the comparison asks
    // for; the fractions of showAdOverlay stay doubles. Distinct letters within a row make swapped
    // arguments show up, as in "c", "e", "r", "b" for loadHelperAd.
    static const std::vector<PassCase> cases = {
        {[] { vm().showInterstitialAd(); }, "showInterstitialAd", {}},
        {[] { vm().setSuccessAdsVars("net", "{}"); }, "setSuccessAdsVars", {"net", "{}"}},
        {[] { vm().setHelperAdsVars("net", "{}"); }, "setHelperAdsVars", {"net", "{}"}},
        {[] { vm().setNeutralAdsVars("net", "{}"); }, "setNeutralAdsVars", {"net", "{}"}},
        {[] { vm().loadSuccessAd("a", "r", true); }, "loadSuccessAd", {"a", "r", true}},
        {[] { vm().loadHelperAd("c", "e", "r", "b", false); },
         "loadHelperAd",
         {"c", "e", "r", "b", false}},
        {[] { vm().loadNeutralAd("c", "b", true); }, "loadNeutralAd", {"c", "b", true}},
        {[] { vm().showSuccessAd("success", std::nullopt); }, "showSuccessAd", {"success", {}}},
        {[] { vm().showHelperAd("helper", std::nullopt); }, "showHelperAd", {"helper", {}}},
        {[] { vm().showNeutralAd("neutral", "firstNeutral"); },
         "showNeutralAd",
         {"neutral", "firstNeutral"}},
        {[] { vm().filterSuccessAds("f", "k"); }, "filterSuccessAds", {"f", "k"}},
        {[] { vm().filterHelperAds("f", "k"); }, "filterHelperAds", {"f", "k"}},
        {[] { vm().filterNeutralAds("secondNeutral", "k"); },
         "filterNeutralAds",
         {"secondNeutral", "k"}},
        {[] { vm().getSuccessAdNetworkName(std::nullopt); }, "getSuccessAdNetworkName", {{}}},
        {[] { vm().getHelperAdNetworkName("f"); }, "getHelperAdNetworkName", {"f"}},
        {[] { vm().getNeutralAdNetworkName("f"); }, "getNeutralAdNetworkName", {"f"}},
        {[] { vm().getSuccessAdNetworkType("f"); }, "getSuccessAdNetworkType", {"f"}},
        {[] { vm().getHelperAdNetworkType("f"); }, "getHelperAdNetworkType", {"f"}},
        {[] { vm().getNeutralAdNetworkType("f"); }, "getNeutralAdNetworkType", {"f"}},
        {[] { vm().getSuccessAdNetworkTags("f"); }, "getSuccessAdNetworkTags", {"f"}},
        {[] { vm().getHelperAdNetworkTags("f"); }, "getHelperAdNetworkTags", {"f"}},
        {[] { vm().getNeutralAdNetworkTags("f"); }, "getNeutralAdNetworkTags", {"f"}},
        {[] { vm().doesSuccessAdProvideGUI("f"); }, "doesSuccessAdProvideGUI", {"f"}},
        {[] { vm().doesHelperAdProvideGUI("f"); }, "doesHelperAdProvideGUI", {"f"}},
        {[] { vm().doesNeutralAdProvideGUI(std::nullopt); }, "doesNeutralAdProvideGUI", {{}}},
        {[] { vm().setSuccessAdsAutoMode("a", "r", true); },
         "setSuccessAdsAutoMode",
         {"a", "r", true}},
        {[] { vm().setHelperAdsAutoMode("c", "e", "r", "b", true); },
         "setHelperAdsAutoMode",
         {"c", "e", "r", "b", true}},
        {[] { vm().setNeutralAdsAutoMode("c", "b", false); },
         "setNeutralAdsAutoMode",
         {"c", "b", false}},
        {[] { vm().rewardedAdSetupComplete(); }, "rewardedAdSetupComplete", {}},
        {[] { vm().reportAchievement("offer_wall"); }, "reportAchievement", {"offer_wall"}},
        {[] { vm().promptIncentive("n", "t"); }, "promptIncentive", {"n", "t"}},
        {[] { vm().isIncentiveRewardGranted("n"); }, "isIncentiveRewardGranted", {"n"}},
        {[] { vm().reportAttribution("v", "u"); }, "reportAttribution", {"v", "u"}},
        {[] { vm().showMoreGames(); }, "showMoreGames", {}},
        {[] { vm().showNewsletter(); }, "showNewsletter", {}},
        {[] { vm().showPlumCrestGames(); }, "showPlumCrestGames", {}},
        {[] { vm().suspendAdsForHours(6); }, "suspendAdsForHours", {int32_t(6)}},
        {[] { vm().isOfferwallReady(); }, "isOfferwallReady", {}},
        {[] { vm().isSpecialOfferReady(); }, "isSpecialOfferReady", {}},
        {[] { vm().showOfferwall(); }, "showOfferwall", {}},
        {[] { vm().showSpecialOffer("coins"); }, "showSpecialOffer", {"coins"}},
        {[] { vm().enableLocalNotification("m"); }, "enableLocalNotification", {"m"}},
        {[] { vm().enableLocalNotificationWithDelay("t", "m", 3600); },
         "enableLocalNotificationWithDelay",
         {"t", "m", int32_t(3600)}},
        {[] { vm().disableLocalNotification(); }, "disableLocalNotification", {}},
        {[] { vm().arePushNotificationsAvailable(); }, "arePushNotificationsAvailable", {}},
        {[] { vm().arePushNotificationsEnabled(); }, "arePushNotificationsEnabled", {}},
        {[] { vm().setPushNotificationsChannel("ch"); }, "setPushNotificationsChannel", {"ch"}},
        {[] { vm().disablePushNotifications(); }, "disablePushNotifications", {}},
        {[] { vm().enablePushNotifications(); }, "enablePushNotifications", {}},
        {[] { vm().enterGameScreen("level_end", true); }, "enterGameScreen", {"level_end", true}},
        {[] { vm().leaveGameScreen(); }, "leaveGameScreen", {}},
        {[] { vm().reportGameEvent("e"); }, "reportGameEvent", {"e"}},
        {[] { vm().reportGameEventWithValue("e", "v", -3); },
         "reportGameEventWithValue",
         {"e", "v", int32_t(-3)}},
        {[] { vm().showMultiplayerWall(); }, "showMultiplayerWall", {}},
        {[] { vm().cancelMultiplayerGame(); }, "cancelMultiplayerGame", {}},
        {[] { vm().updateMultiplayerScore(10); }, "updateMultiplayerScore", {int32_t(10)}},
        {[] { vm().completeMultiplayerGame(20); }, "completeMultiplayerGame", {int32_t(20)}},
        {[] { vm().isAdOverlayReady(); }, "isAdOverlayReady", {}},
        {[] { vm().showAdOverlay(0.1, 0.2, 0.6, 0.7, 100, false); },
         "showAdOverlay",
         {0.1, 0.2, 0.6, 0.7, int32_t(100), false}},
        {[] { vm().advanceAdOverlay(); }, "advanceAdOverlay", {}},
        {[] { vm().hideAdOverlay(100); }, "hideAdOverlay", {int32_t(100)}},
        {[] { vm().executeCommand("c", "p"); }, "executeCommand", {"c", "p"}},
        {[] { vm().logMessage("m", "t"); }, "logMessage", {"m", "t"}},
        {[] { vm().getMarket(); }, "getMarket", {}},
        {[] { vm().getAppVersionName(); }, "getAppVersionName", {}},
        {[] { vm().getAppVersionCode(); }, "getAppVersionCode", {}},
    };
    return cases;
}

class VendamixTest : public ::testing::Test {
protected:
    // Runs after every test, failed ones included, so a dispatcher or fake left by one test cannot
    // answer in the next. The test that runs without an extension depends on finding the registry
    // empty.
    void TearDown() override {
        vm().setEventDispatcher({});
        ExtensionRegistry::clear();
    }

    /// A native side that answers every operation with nothing.
    std::shared_ptr<ScriptedExtension> installQuiet() {
        // Has to come before the first operation of the test, since that operation is what opens
        // the context.
        auto native = ScriptedExtension::install(Vendamix::EXTENSION_ID);
        // Scripted separately because "initialize" is made by the connector itself and has no row
        // in the table.
        native->reply("initialize", Value());
        for (const auto& c : passCases())
            native->reply(c.function, Value());
        // Tests keep this pointer to read the recorded calls and to script an operation again; a
        // later reply for the same name replaces the quiet one.
        return native;
    }
};

// Walks the table with the context already open, so that each operation accounts for exactly one
// recorded call.
TEST_F(VendamixTest, EveryOperationIsOneNativeCallOfItsNameWithItsArgumentsInOrder) {
    auto native = installQuiet();
    // Makes a row that was added or lost show up as a failure here instead of quietly changing
    // what the loop covers.
    ASSERT_EQ(passCases().size(), 66u);
    // The first operation opens the context, which calls "initialize" before it.
    vm().leaveGameScreen();
    for (const auto& c : passCases()) {
        // The record keeps growing through the loop, so each operation is judged by the difference
        // it makes. Without the call ahead of the loop, the first row would add two entries,
        // "initialize" and its own.
        const size_t before = native->calls().size();
        c.call();
        // Stops the test on a mismatch, because the last recorded call would then belong to some
        // other operation and the checks below would mislead.
        ASSERT_EQ(native->calls().size(), before + 1) << c.function;
        const auto& made = native->calls().back();
        EXPECT_EQ(made.functionName, c.function);
        EXPECT_EQ(made.contextType, "");
        // Has to be an ASSERT: the loop below indexes both lists by the expected length.
        ASSERT_EQ(made.args.size(), c.args.size()) << c.function;
        for (size_t i = 0; i < c.args.size(); ++i) {
            // Types are compared as well as text because different types can print alike: the
            // integer 6 and the string "6" would both pass a check on text alone.
            EXPECT_EQ(made.args[i].type(), c.args[i].type()) << c.function << " argument " << i;
            EXPECT_EQ(made.args[i].toString(), c.args[i].toString()) << c.function;
        }
    }
}

// Installs no fake. Running the whole table first shows that no operation throws when the
// extension is absent; the checks after it pin the fallbacks: no value for names and the market,
// false for questions and 0 for the version code.
TEST_F(VendamixTest, WithoutTheExtensionOperationsGiveTheirFallbacks) {
    for (const auto& c : passCases())
        c.call();
    EXPECT_EQ(vm().getNeutralAdNetworkName("firstNeutral"), std::nullopt);
    EXPECT_FALSE(vm().doesNeutralAdProvideGUI(std::nullopt));
    EXPECT_FALSE(vm().isAdOverlayReady());
    EXPECT_EQ(vm().getMarket(), std::nullopt);
    EXPECT_EQ(vm().getAppVersionCode(), 0);
}

// Starts from the quiet replies and scripts some again, so an operation left alone, such as
// getNeutralAdNetworkName, shows what a null reply becomes.
TEST_F(VendamixTest, ResultsAreConvertedAndMissingOnesFallBack) {
    auto native = installQuiet();
    native->reply("getSuccessAdNetworkName", "AdColony");
    // A network name given as a number is turned into text, so 7 is read back as "7".
    native->reply("getHelperAdNetworkName", int32_t(7));
    native->reply("doesSuccessAdProvideGUI", true);
    // A native failure does not reach the caller as an exception; the question is answered with
    // false.
    native->fail("doesHelperAdProvideGUI", "no such ad");
    // Unlike a network name, a market given as a number is not turned into text: 3 counts as no
    // market.
    native->reply("getMarket", int32_t(3));
    native->reply("getAppVersionName", "1.4.2");
    native->reply("getAppVersionCode", int32_t(42));
    EXPECT_EQ(vm().getSuccessAdNetworkName(std::nullopt), "AdColony");
    EXPECT_EQ(vm().getHelperAdNetworkName(std::nullopt), "7");
    EXPECT_EQ(vm().getNeutralAdNetworkName("firstNeutral"), std::nullopt);
    EXPECT_TRUE(vm().doesSuccessAdProvideGUI(std::nullopt));
    EXPECT_FALSE(vm().doesHelperAdProvideGUI(std::nullopt));
    EXPECT_EQ(vm().getMarket(), std::nullopt);
    EXPECT_EQ(vm().getAppVersionName(), "1.4.2");
    EXPECT_EQ(vm().getAppVersionCode(), 42);
    // Text is not parsed into a number: "42" gives the fallback 0, where the integer 42 gave 42.
    native->reply("getAppVersionCode", "42");
    EXPECT_EQ(vm().getAppVersionCode(), 0);
}

TEST_F(VendamixTest, InitializeIsTheFirstCallAndIsMadeOnce) {
    auto native = installQuiet();
    EXPECT_EQ(&Vendamix::getInstance(), &Vendamix::getInstance());
    vm().showInterstitialAd();
    vm().showMoreGames();
    // Two operations make three calls, the extra one being "initialize" ahead of them.
    ASSERT_EQ(native->calls().size(), 3u);
    EXPECT_EQ(native->calls()[0].functionName, "initialize");
    EXPECT_TRUE(native->calls()[0].args.empty());
    EXPECT_EQ(native->callCount("initialize"), 1u);
}

// Follows one status type through three stages: no target set, target set, and target dropped by
// the test.
TEST_F(VendamixTest, StatusEventsReachOnlyTheTargetSetAndOnlyOnceItIsSet) {
    auto native = installQuiet();
    // Any operation would do; it opens the context, so the events below have a connector to arrive
    // at.
    vm().showInterstitialAd();
    auto target = std::make_shared<platform::events::EventDispatcher>();
    std::vector<std::pair<std::string, std::string>> heard;
    // Takes the dispatcher by reference because it is used on both the target and the connector,
    // which is a dispatcher too. The cast to a reference throws if an event of another class
    // arrives, so the class is checked along with type and param.
    const auto listen = [&](platform::events::EventDispatcher& on, const char* type) {
        return on.addEventListener(type, [&heard](platform::events::Event& e) {
            auto& event = dynamic_cast<VendamixEvent&>(e);
            heard.emplace_back(event.type(), event.param);
        });
    };
    auto early = listen(*target, VendamixEvent::VENDAMIX_NEUTRAL_REWARDED_AD_READY);
    auto onConnector = listen(vm(), VendamixEvent::VENDAMIX_NEUTRAL_REWARDED_AD_READY);
    native->raiseStatus(VendamixEvent::VENDAMIX_NEUTRAL_REWARDED_AD_READY, "firstNeutral");
    // Neither listener hears it: the target is not yet known to the connector, and the connector
    // does not dispatch on itself. The event is not kept for later either, as "firstNeutral" is
    // missing from the list checked next.
    EXPECT_TRUE(heard.empty());

    vm().setEventDispatcher(target);
    // A status name with no constant of its own is passed on under that same name, so new native
    // events need no change in the connector.
    auto unknown = listen(*target, "onSomethingNew");
    native->raiseStatus(VendamixEvent::VENDAMIX_NEUTRAL_REWARDED_AD_READY, "secondNeutral");
    native->raiseStatus("onSomethingNew", "x");
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{
                         {"onNeutralRewardedAdReady", "secondNeutral"}, {"onSomethingNew", "x"}}));

    heard.clear();
    target.reset();
    native->raiseStatus(VendamixEvent::VENDAMIX_VIRTUAL_CURRENCY_GRANTED, "25");
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace appconnector
