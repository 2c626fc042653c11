#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/classic/Group.h"
#include "platform/classic/Stage.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::newsletter {

/// Invites the player to the newsletter when the build has setting `eml`: an e-mail button
/// on the main menu, and once in a while a sign-up panel in place of an interstitial.
/// Signing up opens the player's mail app with a ready message to the list; the host sends
/// nothing itself and never learns whether the mail went out.
class RetentionManager {
public:
    static constexpr const char* SETTING = "eml";
    static constexpr const char* DEFAULT_SOURCE = "game";
    static constexpr const char* DEFAULT_LIST = "newsletter@mosslantern.example";
    static constexpr double DEFAULT_Y = 50;
    static constexpr const char* BUTTON_PICTURE = "emailButton.png";
    static constexpr const char* BUTTON_NAME = "emailButton";
    static constexpr const char* PANEL_LANDSCAPE = "newsletterSignUp-l.clip";
    static constexpr const char* PANEL_PORTRAIT = "newsletterSignUp-p.clip";

    /// Makes the one instance on first use, on the host's stage.
    static RetentionManager& getInstance();
    /// Drops the instance and takes its button and panel off the stage (the end of a run).
    static void shutdown();

    /// Shows the menu button at "main_menu" and takes it off at any other state.
    static void receiveGameState(const std::string& state);
    /// Offers the sign-up panel; true when it is up. The interstitial manager asks at its
    /// eighth counted request and drops that advert when the answer is true.
    static bool showEmailSignUpAd();
    /// Opens the ready message; fromSource is "fromMenu" or "fromAd".
    void sendEmail(const std::string& fromSource);

    bool useEmail = false;
    std::string signUpSource = DEFAULT_SOURCE;
    std::string listAddress = DEFAULT_LIST;
    /// The e-mail button of the main menu; null without setting `eml`.
    std::shared_ptr<platform::classic::Group> menuButton;
    /// The sign-up panel once its file has loaded; null until then, when it failed, or when
    /// the panel lacks one of its two buttons.
    std::shared_ptr<platform::classic::Group> optInOverlay;

    ~RetentionManager();
    RetentionManager(const RetentionManager&) = delete;
    RetentionManager& operator=(const RetentionManager&) = delete;

private:
    RetentionManager();
    void makeMenuButton();
    void readSettings();
    void loadPanel();
    void bindButtons(platform::classic::Group& container);
    void showGameState(const std::string& state);
    bool offerPanel();
    void showPanel();
    void closePanel();
    void setGameInput(bool on);
    void signUpFromPanel();
    void decline();
    /// Stage over design size in each direction with setting stg "noScaleForced", else 1.
    std::pair<double, double> scaleFactors() const;
    std::shared_ptr<platform::classic::Stage> stage() const { return stage_.lock(); }

    std::weak_ptr<platform::classic::Stage> stage_;
    double yLocation_ = DEFAULT_Y;
    bool boundSignUp_ = false;
    bool boundNoThanks_ = false;
    platform::runtime::LoopHandle panelLoad_;
    platform::events::ScopedListeners listeners_;
    // Tells the panel's commands that the manager is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    static std::unique_ptr<RetentionManager> INSTANCE;
};

}  // namespace qmgamewrapper::newsletter
