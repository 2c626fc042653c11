#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fakes/TempFolder.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"
#include "host/qmgamewrapper/startup/AdNetworkBlocks.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/http/HttpClient.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RunLoop.h"
#include "unit/host/qmgamewrapper/adservices/ScriptedAdNetwork.h"

namespace qmgamewrapper::adservices::networks {

using Settings = std::vector<std::pair<std::string, std::string>>;
using platform::ext::ScriptedExtension;

/// The calls a scripted extension received from the given one on, each as
/// "function(argument,argument)"; a function argument reads "function".
inline std::vector<std::string> callsOf(const ScriptedExtension& native, size_t from = 0) {
    std::vector<std::string> out;
    const auto& calls = native.calls();
    for (size_t i = from; i < calls.size(); ++i) {
        std::string text = calls[i].functionName + "(";
        for (size_t a = 0; a < calls[i].args.size(); ++a)
            text += (a ? "," : "") + calls[i].args[a].toString();
        out.push_back(text + ")");
    }
    return out;
}

/// Makes a network's adapter the way the host's start-up does: through the start-up's block
/// for the adapter's settings key, and only when the build has that key.
template <typename Adapter>
std::shared_ptr<Adapter> createThroughStartUp() {
    if (!ALSettings::getSetting(Adapter::SETTINGS_KEY))
        return nullptr;
    for (const auto& block : startup::adNetworkBlocks())
        if (std::string(block.key) == Adapter::SETTINGS_KEY)
            return std::static_pointer_cast<Adapter>(block.create());
    throw std::logic_error(std::string("the start-up has no block for ") + Adapter::SETTINGS_KEY);
}

/// A manager that only counts what the adapters ask of it.
class CountingManager : public IInterstitialAdManager {
public:
    void showAd(const std::string&, bool) override {}
    void receiveGameState(const std::string&) override {}
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<AdNetworkBase> adapter) override {
        registered.push_back(std::move(adapter));
    }
    void showBackupAd() override { ++backups; }

    std::vector<std::shared_ptr<AdNetworkBase>> registered;
    int backups = 0;
};

/// The host as the adapters meet it: the build settings, the debug log on and captured, the
/// store context, the host's own interstitial manager in its slot (its weights request goes
/// to a local server), a game-services composite, and a run loop on the virtual clock.
class NetworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(folder.path(), folder.path(), folder.path());
        host.setDebugOutput("true");
        QMGameWrapper::ctx = std::make_shared<AppContext>(6);
        QMGameWrapper::ORIENTATION = "portrait";
        platform::runtime::Random::seed(3);
    }
    void TearDown() override {
        QMGameWrapper::interstitialAdManager.reset();
        QMGameWrapper::rewardAdManager.reset();
        QMGameWrapper::ctx.reset();
        QMGameWrapper::ORIENTATION = "unknown";
        platform::runtime::Random::setSource({});
        tracking::TrackingManager::shutdown();
        platform::ext::ExtensionRegistry::clear();
        ALSettings::loadXML("<application><id>x</id></application>");
    }

    /// Reads these settings as the build's, for the app id "moss.lantern".
    static void useSettings(const Settings& settings) {
        std::string texts;
        for (const auto& [key, value] : settings)
            texts += "<text lang=\"" + key + "\">" + value + "</text>";
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }

    /// Reads the settings and puts the host's own interstitial manager in its slot.
    InterstitialAdManager& startManager(const Settings& settings) {
        Settings all = settings;
        all.emplace_back("gdu", server.url(""));
        useSettings(all);
        QMGameWrapper::interstitialAdManager = std::make_shared<InterstitialAdManager>();
        return manager();
    }
    static InterstitialAdManager& manager() {
        return static_cast<InterstitialAdManager&>(*QMGameWrapper::interstitialAdManager);
    }

    /// The server's weights reply for the next manager made.
    void serveWeights(const std::string& json) {
        server.route("GET", "/api/network", fakes::http::Reply(200, json, "application/json"));
    }
    /// Waits until the manager has read the weights reply.
    bool weightsRead() {
        return fakes::http::runTurnsUntil(loop, [&] { return manager().weights().weightsReady; });
    }
    /// Draws come from this list, then stay at its last value.
    void drawSequence(std::vector<double> draws) {
        auto queue = std::make_shared<std::deque<double>>(draws.begin(), draws.end());
        platform::runtime::Random::setSource([queue] {
            const double d = queue->front();
            if (queue->size() > 1)
                queue->pop_front();
            return d;
        });
    }

    /// A scripted network of the manager, which shows every advert asked of it.
    std::shared_ptr<ScriptedAdNetwork> addScripted(const std::string& name) {
        return AdNetworkBase::create<ScriptedAdNetwork>(name, shown);
    }
    /// The scripted networks' shows so far ("name@location"), forgotten once read.
    std::vector<std::string> scriptedShows() {
        std::vector<std::string> out;
        for (const auto& e : shown)
            if (e.find('@') != std::string::npos)
                out.push_back(e);
        shown.clear();
        return out;
    }
    /// Whether any captured log line holds the text.
    bool logged(const std::string& text) const { return log.contains(text); }

    fakes::TempFolder folder;
    platform::runtime::LogCapture log;
    QMGameWrapper host;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    gameservices::GameServicesManager services;
    std::vector<std::string> shown;
};

}  // namespace qmgamewrapper::adservices::networks
