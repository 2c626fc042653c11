#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NetworkCases.h"
#include "host/qmgamewrapper/adservices/networks/MoPubPostitialAd.h"
#include "host/qmgamewrapper/startup/GuardedBlock.h"

namespace qmgamewrapper::adservices::networks {
namespace {

/// A manager that keeps the names of the adapters in the order they registered.
class RegistrationOrder : public IInterstitialAdManager {
public:
    void showAd(const std::string&, bool) override {}
    void receiveGameState(const std::string&) override {}
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) override {
        names.push_back(adapter->nameText());
    }
    void showBackupAd() override {}

    std::vector<std::string> names;
};

/// The networks together, on their scripted extensions, as the start-up makes them.
class NetworkDrawTest : public NetworkFixture {
protected:
    /// Installs and scripts the fakes of the named networks; gives every case's settings.
    Settings installAll(const std::vector<std::string>& names = {}) {
        Settings all = {{"pmp", ""}};
        for (const auto& c : cases()) {
            for (const auto& setting : c.settings)
                all.push_back(setting);
            if (!names.empty() && std::find(names.begin(), names.end(), c.name) == names.end())
                continue;
            auto native = ScriptedExtension::install(c.extensionId);
            c.answer(*native);
            natives[c.name] = native;
        }
        ScriptedExtension::install(MoPubPostitialAd::EXTENSION_ID)->reply("getInstance", {});
        return all;
    }
    /// The start-up's ad-network blocks, each guarded, for the keys the build has; then the
    /// networks that begin on their own report (Fuse's session) do.
    void createInKeyOrder() {
        for (const auto& block : startup::adNetworkBlocks())
            if (ALSettings::getSetting(block.key))
                startup::runGuarded(block.failureLine, [&] { made.push_back(block.create()); });
        for (const auto& c : cases())
            if (natives.contains(c.name))
                c.started(*natives[c.name]);
    }
    /// The networks asked for an advert since the last look, in key order.
    std::vector<std::string> networksAsked() {
        std::vector<std::string> out;
        for (const auto& c : cases()) {
            if (!natives.contains(c.name))
                continue;
            auto& native = *natives[c.name];
            const auto now = callsOf(native, seen[c.name]);
            seen[c.name] = native.calls().size();
            // A network is asked for its advert by the last of its show calls.
            for (const auto& call : now)
                if (call == c.showCalls.back())
                    out.push_back(c.name);
        }
        return out;
    }
    std::map<std::string, std::shared_ptr<ScriptedExtension>> natives;
    std::map<std::string, size_t> seen;
    std::vector<std::shared_ptr<void>> made;
};

TEST_F(NetworkDrawTest, TheNetworksRegisterInTheStartUpsKeyOrder) {
    const std::vector<std::string> everyNetwork = {
        "admob",   "appsponsor", "appnext",   "loopme",     "huale",  "xplode",
        "adbudiz", "fusebox",    "gamehouse", "chartboost", "heyzap", "mobilecore"};
    struct Case {
        const char* what;
        std::vector<std::string> installed;
        std::vector<std::string> registered;
    };
    const std::vector<Case> table = {
        {"every network", {}, everyNetwork},
        {"loopme and heyzap without their extensions",
         {"admob", "appsponsor", "appnext", "huale", "xplode", "adbudiz", "fusebox", "gamehouse",
          "chartboost", "mobilecore"},
         {"admob", "appsponsor", "appnext", "huale", "xplode", "adbudiz", "fusebox", "gamehouse",
          "chartboost", "mobilecore"}},
    };
    for (const auto& c : table) {
        auto order = std::make_shared<RegistrationOrder>();
        useSettings(installAll(c.installed));
        QMGameWrapper::interstitialAdManager = order;
        createInKeyOrder();
        EXPECT_EQ(order->names, c.registered) << c.what;
        platform::ext::ExtensionRegistry::clear();
        natives.clear();
        made.clear();
    }
    EXPECT_TRUE(logged("Error setting up LoopMe newtork"));
    EXPECT_TRUE(logged("Error setting up heyzapad newtork"));
    EXPECT_FALSE(logged("Error setting up MoPub Poststitial"));
}

TEST_F(NetworkDrawTest, TheFirstNetworkOfTheKeyOrderIsTheManagersDefault) {
    startManager(installAll({"loopme", "heyzap", "mobilecore"}));
    createInKeyOrder();
    ASSERT_EQ(manager().adProviders().size(), 3u);
    EXPECT_EQ(manager().defaultProvider()->nameText(), "loopme");
    // Before the weights arrive every request goes to it (no network is named "admob").
    manager().showAd("level_end");
    EXPECT_EQ(networksAsked(), std::vector<std::string>{"loopme"});
}

TEST_F(NetworkDrawTest, TheServersWeightsPickTheNetworkAndTheChainFallsBackInOrder) {
    serveWeights(R"({"network":"loopme","packageNetworkWeights":[
        {"network":"loopme","weight":2},{"network":"heyzap","weight":1},
        {"network":"appsponsor","weight":1},{"network":"vungle","weight":5}]})");
    startManager(installAll({"loopme", "heyzap", "appsponsor"}));
    createInKeyOrder();
    ASSERT_TRUE(weightsRead());
    // The draw list: loopme, loopme, heyzap, appsponsor ("vungle" has no adapter here).
    EXPECT_EQ(manager().weights().privateWeights,
              (std::vector<std::string>{"loopme", "loopme", "heyzap", "appsponsor"}));
    for (const auto& [draw, network] : std::vector<std::pair<double, std::string>>{
             {0.1, "loopme"}, {0.3, "loopme"}, {0.6, "heyzap"}, {0.9, "appsponsor"}}) {
        drawSequence({draw});
        manager().showAd("level_end");
        EXPECT_EQ(networksAsked(), std::vector<std::string>{network}) << draw;
    }

    // LoopMe has nothing ready: the next draw that names another network shows.
    natives["loopme"]->reply("isReady", false);
    drawSequence({0.0, 0.3, 0.6});
    manager().showAd("level_end");
    EXPECT_EQ(networksAsked(), std::vector<std::string>{"heyzap"});
    EXPECT_TRUE(logged("Network:loopme has already failed.  Trying for another."));

    // Heyzap fails after it was asked, AppSponsor has nothing ready either: the chain walks on
    // and ends without an advert.
    natives["appsponsor"]->reply("isReady", false);
    drawSequence({0.0, 0.6, 0.9, 0.0});
    manager().showAd("game_end");
    natives["heyzap"]->raiseStatus(HeyzapAd::FAILED, "");
    EXPECT_EQ(manager().currentNetwork()->nameText(), "appsponsor");
    EXPECT_EQ(networksAsked(), std::vector<std::string>{"heyzap"});
    EXPECT_TRUE(logged("no more backup ad providers."));
}

}  // namespace
}  // namespace qmgamewrapper::adservices::networks
