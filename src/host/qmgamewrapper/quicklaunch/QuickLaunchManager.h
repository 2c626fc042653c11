#pragma once

#include <memory>
#include <string>

#include "host/qmgamewrapper/overlays/ActionManager.h"
#include "platform/classic/Group.h"
#include "platform/classic/Stage.h"
#include "platform/events/ListenerHandle.h"
#include "platform/ext/ExtensionContext.h"

namespace qmgamewrapper::quicklaunch {

/// Lock-screen quick launch, when setting `qui` is "true" and the lock-screen extension
/// starts: at the main menu the extension may offer its opt-in, a settings button shows at
/// the stage's top right and the overlays of "showQuickLaunchSettingsOverlay" come up.
/// Inactive, every game state does nothing.
class QuickLaunchManager {
public:
    static constexpr const char* SETTING = "qui";
    static constexpr const char* EXTENSION_ID = "com.quillmarsh.lockscreen";
    static constexpr const char* CONTEXT_TYPE = "LockScreen";
    static constexpr const char* BUTTON_PICTURE = "quickLaunchSettings.png";
    static constexpr const char* BUTTON_NAME = "quickLaunchSettingsButton";
    static constexpr const char* OVERLAY_LOCATION = "showQuickLaunchSettingsOverlay";
    /// The shipped quick-launch overlay's button runs it.
    static constexpr const char* SETTINGS_ACTION = "showQuickLaunchSettings";

    /// Makes the one instance on first use, on the host's stage.
    static QuickLaunchManager& getInstance();
    /// Drops the instance and takes its button off the stage.
    static void shutdown();

    /// A game state, after the overlays heard it.
    static void checkOverlaysWithGameLocation(const std::string& gameState);
    /// Asks the extension to show its settings.
    void showSettings();

    bool active = false;
    /// The settings button; null while inactive.
    std::shared_ptr<platform::classic::Group> settingsButton;

    ~QuickLaunchManager();
    QuickLaunchManager(const QuickLaunchManager&) = delete;
    QuickLaunchManager& operator=(const QuickLaunchManager&) = delete;

private:
    QuickLaunchManager();
    bool startExtension();
    void makeSettingsButton(double stageWidth);
    void showGameState(const std::string& gameState);
    /// Calls the extension; false, with a log line, when the call fails.
    bool callExtension(const std::string& functionName);

    std::weak_ptr<platform::classic::Stage> stage_;
    std::shared_ptr<platform::ext::ExtensionContext> lockScreen_;
    overlays::ActionManager::Handler settingsAction_;
    platform::events::ScopedListeners listeners_;

    static std::unique_ptr<QuickLaunchManager> INSTANCE;
};

}  // namespace qmgamewrapper::quicklaunch
