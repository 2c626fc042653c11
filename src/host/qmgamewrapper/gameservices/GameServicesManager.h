#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/IGameServicesAPI.h"

namespace qmgamewrapper::gameservices {

/// The composite game service: the host holds only this one, and it passes every call on to
/// each registered service in the order they registered. Services register once, at start-up,
/// and are never taken out. It catches nothing: a service that throws ends the pass there.
class GameServicesManager : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "Game Service Manager";

    /// Becomes REFERENCE.
    GameServicesManager();
    ~GameServicesManager() override;
    GameServicesManager(const GameServicesManager&) = delete;
    GameServicesManager& operator=(const GameServicesManager&) = delete;

    /// The composite most recently made that still exists, or none.
    static GameServicesManager* REFERENCE;
    /// Appends a service to the composite, making the composite first when none exists.
    static void addProvider(std::shared_ptr<IGameServicesAPI> provider);
    /// The composite, made (and kept for the run) when none exists.
    static GameServicesManager& getInstance();

    void initialize() override {}
    std::string getName() override { return NAME; }
    void openOverlay() override;
    void displayScoreboard(const std::string& scoreboardId) override;
    void hideScoreboard() override;
    void submitScore(const std::string& scoreboardId, double score,
                     const std::string& extra = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;
    /// Asks every service, without stopping at the first that has it.
    bool hasAchievement(const std::string& achievementId) override;
    void receiveGameState(const std::string& state) override;
    /// Asks every service, without stopping at the first that says yes.
    bool disableAds() override;

    size_t providerCount() const { return providers_.size(); }

private:
    template <typename Call>
    void forEach(Call call) {
        // A service that registers another during a pass must not disturb the pass.
        const auto providers = providers_;
        for (const auto& provider : providers)
            call(*provider);
    }

    std::vector<std::shared_ptr<IGameServicesAPI>> providers_;
};

}  // namespace qmgamewrapper::gameservices
