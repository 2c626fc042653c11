#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/IGameServicesAPI.h"
#include "host/qmgamewrapper/gameservices/providers/ServiceExtension.h"

namespace qmgamewrapper::gameservices::providers {

/// Leaderboards and achievements on Amazon GameCircle (setting `agc`). The setting names the
/// features to ask for ("achievements", "leaderboards", "whispersync", in any case and with
/// any separator); the extension refuses a feature it does not offer, and then there is no
/// service. On a device without GameCircle the extension's calls do nothing.
class AmazonGameCircleService : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "amazongamecircle";
    static constexpr const char* SETTING = "agc";
    static constexpr const char* EXTENSION_ID = "com.amazon.gamecircle";
    // Native status codes; the level carries a text for display.
    static constexpr const char* SERVICE_READY = "serviceReady";
    static constexpr const char* SERVICE_NOT_READY = "serviceNotReady";

    /// Starts the service and registers it with the composite; null, with a line, when the
    /// extension refused it.
    static std::shared_ptr<AmazonGameCircleService> create();

    void initialize() override {}
    std::string getName() override { return NAME; }
    void openOverlay() override {}
    void displayScoreboard(const std::string& scoreboardId) override;
    void hideScoreboard() override {}
    void submitScore(const std::string& scoreboardId, double score,
                     const std::string& extra = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;
    bool hasAchievement(const std::string&) override { return false; }
    void receiveGameState(const std::string&) override {}
    bool disableAds() override { return false; }

    /// The features asked for, in the extension's order.
    static std::vector<std::string> features();

private:
    AmazonGameCircleService();
    /// False when the extension refused the features.
    bool start();

    ServiceExtension extension_{EXTENSION_ID};
};

}  // namespace qmgamewrapper::gameservices::providers
