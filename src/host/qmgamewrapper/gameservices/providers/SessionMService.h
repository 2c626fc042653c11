#pragma once

#include <memory>
#include <string>

#include "host/qmgamewrapper/IGameServicesAPI.h"
#include "host/qmgamewrapper/gameservices/providers/ServiceExtension.h"
#include "host/qmgamewrapper/gameservices/providers/StoreButton.h"

namespace qmgamewrapper::gameservices::providers {

/// The SessionM rewards service (setting `sem`, the app id). It presents the player's
/// unclaimed achievements, or else asks for an interstitial at the main menu, shows its
/// store button on the main menu, and vetoes ordinary interstitials while its rewards badge
/// is wanted, until the player has turned down more than two offers in a row.
class SessionMService : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "sessionM";
    static constexpr const char* SETTING = "sem";
    static constexpr const char* EXTENSION_ID = "com.sessionm.sdk";
    static constexpr const char* BUTTON_PICTURE = "sessionMButton.png";
    static constexpr const char* BUTTON_NAME = "sessionMButton";
    static constexpr const char* PORTAL = "PORTAL";
    static constexpr const char* ACHIEVEMENT = "ACHIEVEMENT";
    /// Offers turned down after which the service stops presenting and vetoing.
    static constexpr int MAX_REWARDS_CLOSED = 2;
    // Native status codes.
    static constexpr const char* USER_ACTION = "userAction";
    static constexpr const char* ACHIEVEMENT_DISMISSED = "ACHIEVEMENT_DISMISSED";
    static constexpr const char* ACHIEVEMENT_ENGAGED = "ACHIEVEMENT_ENGAGED";

    /// Starts the service and registers it with the composite. Null, with a line, where the
    /// SDK does not run; throws std::runtime_error when the SDK cannot be made.
    static std::shared_ptr<SessionMService> create();

    void initialize() override {}
    std::string getName() override { return NAME; }
    void openOverlay() override {}
    void displayScoreboard(const std::string&) override {}
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string& = "") override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string& achievementId) override;
    bool hasAchievement(const std::string&) override { return false; }
    void receiveGameState(const std::string& state) override;
    bool disableAds() override;

    int rewardsClosed() const { return rewardsClosed_; }
    const StoreButton* storeButton() const { return storeButton_.get(); }

private:
    SessionMService() = default;
    void start();
    void onStatus(const std::string& code, const std::string& level);
    void onStoreClick();
    bool hasUnclaimedAchievement();
    std::string unclaimedCount();
    void present(const std::string& activity);

    ServiceExtension sdk_{EXTENSION_ID};
    int rewardsClosed_ = 0;
    std::unique_ptr<StoreButton> storeButton_;
};

}  // namespace qmgamewrapper::gameservices::providers
