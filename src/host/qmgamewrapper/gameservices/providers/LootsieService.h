#pragma once

#include <memory>
#include <string>

#include "host/lootsiebridge/LootsieExtension.h"
#include "host/qmgamewrapper/IGameServicesAPI.h"
#include "host/qmgamewrapper/gameservices/providers/StoreButton.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/Timer.h"

namespace qmgamewrapper::gameservices::providers {

/// The Lootsie rewards service (setting `lts`, sub-settings `id` the app key, `location`,
/// `timer` the award period in milliseconds). It awards achievements on a repeating timer and
/// at the end of each level, and shows its store button on the main menu.
class LootsieService : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "lootsie";
    static constexpr const char* SETTING = "lts";
    static constexpr double TIMER_DELAY = 120000;
    /// A shorter period would award almost without end.
    static constexpr double MIN_TIMER_DELAY = 10000;
    static constexpr const char* BUTTON_PICTURE = "lootsieButton.png";
    static constexpr const char* BUTTON_NAME = "lootsieButton";

    static constexpr const char* DEFAULT_POSITION = "default";
    static constexpr const char* TOP_LEFT_POSITION = "topLeft";
    static constexpr const char* TOP_RIGHT_POSITION = "topRight";
    static constexpr const char* BOTTOM_LEFT_POSITION = "bottomLeft";
    static constexpr const char* BOTTOM_RIGHT_POSITION = "bottomRight";
    static constexpr const char* CENTER_LEFT_POSITION = "centerLeft";
    static constexpr const char* CENTER_RIGHT_POSITION = "centerRight";

    /// Starts the service and registers it with the composite.
    static std::shared_ptr<LootsieService> create();
    ~LootsieService() override;

    void initialize() override;
    std::string getName() override { return NAME; }
    void openOverlay() override {}
    void displayScoreboard(const std::string&) override {}
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string& = "") override {}
    /// Opens the Lootsie web view.
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;
    bool hasAchievement(const std::string&) override { return false; }
    /// Awards at "level_end"; the store button shows at "main_menu" only.
    void receiveGameState(const std::string& state) override;
    bool disableAds() override { return false; }

    /// Starts (on) or stops the award timer; the host stops it while the game is paused.
    void toggleTimer(bool on);

    const std::string& displayLocation() const { return displayLocation_; }
    const platform::runtime::Timer* timer() const { return timer_.get(); }
    const StoreButton* storeButton() const { return storeButton_.get(); }

private:
    LootsieService() = default;
    static double timerDelay();
    void award(const std::string& achievementId);
    void onStoreClick();

    lootsiebridge::LootsieExtension lootsie_;
    std::string displayLocation_ = DEFAULT_POSITION;
    std::unique_ptr<platform::runtime::Timer> timer_;
    platform::events::ScopedListeners timerListeners_;
    std::unique_ptr<StoreButton> storeButton_;
};

}  // namespace qmgamewrapper::gameservices::providers
