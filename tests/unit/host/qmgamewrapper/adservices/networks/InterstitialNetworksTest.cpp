/*
 * Runs the same checks over every row of the network table: creation, a failed start, a shown
 * advert, a refusal and a native failure. Each round scripts the native extension, starts the
 * manager with the row's settings and creates the network through the start-up path. Requests then
 * go through the manager, and the tests compare the native calls, the backup's recorded shows and
 * the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NetworkCases.h"

namespace qmgamewrapper::adservices::networks {
namespace {

/// Each network on its scripted extension, under the host's own manager. A scripted network
/// "backupnet" stands behind it: the server's weights give both the same weight, and the
/// draws name the network under test first and the backup after it.
class InterstitialNetworksTest : public NetworkFixture {
protected:
    /// Makes the network with its fake answering, behind a backup network; the manager has
    /// read its weights.
    std::shared_ptr<AdNetworkBase> makeWithBackup(const NetworkCase& c) {
        // The extension must be installed and scripted before create, because creating the network
        // already calls into it. The backup is added after the network under test, and the draws
        // are fixed last, once the weights have been read.
        native = ScriptedExtension::install(c.extensionId);
        c.answer(*native);
        serveWeights(R"({"network":")" + c.name + R"(","packageNetworkWeights":[{"network":")" +
                     c.name + R"(","weight":1},{"network":"backupnet","weight":1}]})");
        startManager(c.settings);
        auto adapter = c.create();
        c.started(*native);
        addScripted("backupnet");
        EXPECT_TRUE(weightsRead()) << c.name;
        // The list holds one entry for each network, so 0.0 falls on the first, the network under
        // test, and 0.99 on the last, the backup.
        drawSequence({0.0, 0.99});
        return adapter;
    }
    /// Asks the manager for an interstitial, and gives the calls it made of the network.
    std::vector<std::string> request(const std::string& location = "level_end") {
        // Calls made while the network started are already in the list; remembering its size
        // leaves them out of the result. The native member must have been set by makeWithBackup.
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
        // With no settings the result is null rather than an error, and the extension is not
        // touched at all.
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
        // Removes this row's extension so that the next row begins with an empty registry.
        platform::ext::ExtensionRegistry::clear();
    }
}

TEST_F(InterstitialNetworksTest, WithoutItsExtensionNoneIsMadeSoTheStartUpReportsIt) {
    for (const auto& c : cases()) {
        startManager(c.settings);
        // A try block is used instead of EXPECT_THROW because the message is checked too: it must
        // say that the extension is not installed.
        try {
            c.create();
            ADD_FAILURE() << c.name << " was made without its extension";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("not installed"), std::string::npos) << c.name;
        }
        EXPECT_TRUE(manager().adProviders().empty()) << c.name;
    }
}

TEST_F(InterstitialNetworksTest, ANetworkThatFailsToStartIsRegisteredNowhere) {
    for (const auto& c : cases()) {
        // A network that makes no native call at start, such as huale, has no start step that
        // could fail.
        if (c.startCalls.empty())
            continue;
        native = ScriptedExtension::install(c.extensionId);
        c.answer(*native);
        const auto& last = c.startCalls.back();
        // Cuts the call text down to the function name: "init(unit-7731)" becomes "init". Failing
        // the last start call shows that registration waits for the whole start sequence, since
        // the manager's list must still be empty afterwards.
        native->fail(last.substr(0, last.find('(')), "refused key");
        startManager(c.settings);
        EXPECT_THROW(c.create(), std::runtime_error) << c.name;
        EXPECT_TRUE(manager().adProviders().empty()) << c.name;
        // The native error text may carry the key, so it must not reach the log.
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
        // Neither showing nor closing an advert may set off the chain, so the backup has recorded
        // nothing and the network under test is still the current one.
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
        // A row scripts its refusal on one side of the request and leaves the other as nothing.
        // AppSponsor says it is not ready beforehand, while AdMob reports the failure by status
        // afterwards; both must end at the backup with the original location.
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
        // Here the native call itself fails and no status follows, so the failure of the call
        // alone has to move the request on to the backup.
        native->fail(c.showCall, "native failure");
        request("game_end");
        EXPECT_EQ(scriptedShows(), std::vector<std::string>{"backupnet@game_end"}) << c.name;
    }
}

}  // namespace
}  // namespace qmgamewrapper::adservices::networks
