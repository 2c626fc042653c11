#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/qmgamewrapper/IGameServicesAPI.h"
#include "host/qmgamewrapper/gameservices/providers/ServiceExtension.h"

namespace qmgamewrapper::gameservices::providers {

/// Leaderboards and achievements on Google Play games (setting `goo`). The game's own ids
/// are mapped to the service's ids by the setting: pairs "ownId,serviceId" joined by ";".
/// The service is usable once its extension is made on a device that supports it and while
/// the last sign-in did not fail. A score given while signed out is kept, the last one per
/// leaderboard, and sent after the next sign-in.
class GooglePlayGameService : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "GooglePlayGameServices";
    static constexpr const char* SETTING = "goo";
    static constexpr const char* EXTENSION_ID = "com.google.play.games";
    // Native status codes.
    static constexpr const char* SIGN_IN_SUCCEEDED = "signInSucceeded";
    static constexpr const char* SIGN_IN_FAILED = "signInFailed";
    static constexpr const char* SCORE_SUBMITTED = "scoreSubmitted";
    static constexpr const char* SCORE_SUBMIT_FAILED = "scoreSubmitFailed";

    /// Starts the service and registers it with the composite.
    static std::shared_ptr<GooglePlayGameService> create();

    void initialize() override;
    std::string getName() override { return NAME; }
    void openOverlay() override {}
    void displayScoreboard(const std::string& scoreboardId) override;
    void hideScoreboard() override {}
    void submitScore(const std::string& scoreboardId, double score,
                     const std::string& extra = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;
    bool hasAchievement(const std::string&) override { return false; }
    /// "main_menu" starts the service when it has not started yet.
    void receiveGameState(const std::string& state) override;
    bool disableAds() override { return false; }

    bool started() const { return started_; }
    bool supported() const { return supported_; }
    /// Scores waiting for a sign-in, by the service's leaderboard id.
    const std::map<std::string, double>& pendingScores() const { return pendingScores_; }

private:
    GooglePlayGameService();
    /// The service's id for an own id; none, with a line, when the map lacks it.
    std::optional<std::string> serviceId(const std::string& ownId, const std::string& call) const;
    bool isSignedIn();
    void signIn();
    void onStatus(const std::string& code);
    void submitPendingScores();

    ServiceExtension extension_{EXTENSION_ID};
    bool started_ = false;
    /// The extension was made: the device supports the service.
    bool created_ = false;
    bool supported_ = false;
    std::map<std::string, double> pendingScores_;
};

}  // namespace qmgamewrapper::gameservices::providers
