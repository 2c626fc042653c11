#pragma once

#include <string>

namespace qmgamewrapper {

/// One game service (leaderboards, achievements, rewards) as the host and the game see it.
/// Each outside service implements it, and so does the composite that holds them all.
class IGameServicesAPI {
public:
    virtual ~IGameServicesAPI() = default;

    virtual void initialize() = 0;
    virtual std::string getName() = 0;
    virtual void openOverlay() = 0;
    virtual void displayScoreboard(const std::string& scoreboardId) = 0;
    virtual void hideScoreboard() = 0;
    /// `extra` is passed along; no service uses it.
    virtual void submitScore(const std::string& scoreboardId, double score,
                             const std::string& extra = "") = 0;
    virtual void displayAchievements() = 0;
    virtual void grantAchievement(const std::string& achievementId) = 0;
    virtual bool hasAchievement(const std::string& achievementId) = 0;
    virtual void receiveGameState(const std::string& state) = 0;
    /// True when the service asks the host to skip the next interstitial.
    virtual bool disableAds() = 0;
};

}  // namespace qmgamewrapper
