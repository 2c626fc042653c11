#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/classic/Group.h"
#include "platform/classic/Matrix.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/RunLoop.h"

namespace platform::classic {
class TextBox;
}
namespace platform::gpu {
class GpuRuntime;
}
namespace platform::sys {
class LocalNotifications;
class RatingPrompt;
}  // namespace platform::sys
namespace platform::events {
class Event;
}
namespace qmnotifyservice {
class QMNotifyExtension;
}

namespace qmgamewrapper {

class AppContext;
class IGameServicesAPI;
namespace controllers {
class AppController;
}
namespace adservices {
class IInterstitialAdManager;
class IRewardAdManager;
}  // namespace adservices
namespace gamehost {
class HostDisplay;
}
namespace push {
class PushNotificationManager;
}

/// The host's entry object: the process-wide slots through which the parts of the host reach
/// one another, the flags the start-up sets for them, and the host's debug log. Made with the
/// host's display, it runs the host's start-up once it is on the stage: the settings, the
/// device store, the store context and the ad networks at once, everything else a second
/// later, and last the app controller's start.
class QMGameWrapper : public platform::classic::Group {
public:
    static constexpr double DELAYED_STARTUP_MS = 1000;
    static constexpr const char* LOADING_TEXT = "Loading...";
    static constexpr int32_t TEST_NOTIFICATION_ID = 100;
    static constexpr double TEST_NOTIFICATION_DELAY_MS = 30000;
    static constexpr const char* TEST_NOTIFICATION_NAME = "Robin";

    static constexpr const char* LOG_TAG = "QMGameWrapper";
    static constexpr double PANEL_SIZE = 600;
    static constexpr uint32_t PANEL_TEXT_COLOUR = 0xFF0000;
    /// A click on a panel holding more characters than this drops only this many.
    static constexpr size_t PANEL_TRIM = 500;

    /// Becomes `instance` until it goes away; holds the slots only and starts nothing.
    QMGameWrapper();
    /// Becomes `instance` and starts the host on the display once it is on its stage.
    explicit QMGameWrapper(gamehost::HostDisplay& display);
    /// A started host takes down what its start-up made.
    ~QMGameWrapper() override;
    std::string className() const override { return "qmgamewrapper::QMGameWrapper"; }

    static QMGameWrapper* instance;
    static std::shared_ptr<AppContext> ctx;
    static std::shared_ptr<controllers::AppController> appController;
    static std::shared_ptr<adservices::IInterstitialAdManager> interstitialAdManager;
    static std::shared_ptr<adservices::IRewardAdManager> rewardAdManager;
    /// "landscape" or "portrait" once the start-up has measured the stage.
    static std::string ORIENTATION;
    static std::optional<platform::classic::Rect> originalScreenRect;
    static std::string renderMode;

    /// The debug outputs from setting `dbg`: "true" switches on the panel and the native log,
    /// "logcat" the native log only, anything else neither.
    void setDebugOutput(const std::optional<std::string>& dbg);
    bool debugPanelOn() const { return panelOn_; }
    bool nativeLogOn() const { return nativeLogOn_; }

    /// Writes a line to the native log and to the on-screen panel, each where switched on.
    void textDebug(const std::string& t);
    /// textDebug of the instance, when there is one.
    static void debug(const std::string& t);

    /// Makes the panel: red text on an opaque box at the top left, above everything else.
    void setupTextDebug();
    /// A click on the panel: drops its oldest characters, or clears and hides it.
    void hideText();
    /// The panel, once made.
    const std::shared_ptr<platform::classic::TextBox>& debugPanel() const { return panel_; }

    /// The stage's size after a resize goes to the debug log.
    void stageResize();
    /// The delayed start-up has run to its end and started the app controller.
    bool fullyInitialized() const { return fullyInitialized_; }
    /// The device's local notifications, where the device has them.
    const std::shared_ptr<platform::sys::LocalNotifications>& localNotifications() const {
        return localNotifications_;
    }

    std::optional<std::string> initialOrientation;
    bool showGameStartAd = false;
    bool show3rdPartyWithInternal = false;
    bool useExactScale = false;
    bool useRateBox = false;
    /// The rating prompt, once the start-up has made it.
    std::shared_ptr<platform::sys::RatingPrompt> rateBox;
    bool usesGpuDisplay = false;
    /// The game's GPU display while the game runs; null otherwise.
    platform::gpu::GpuRuntime* gpuDisplayReference = nullptr;
    double displayWidth = 0;
    double displayHeight = 0;

private:
    /// What the device store said before the app controller existed to hear it.
    enum class StoreNotice { None, Ready, Failed };

    void init();
    void showLoadingLabel();
    void immediateStartup();
    void startDSO();
    void setContext();
    void setupImmediateAdNetworks();
    void delayedStartup();
    void setupRatingPrompt();
    void setupLocalNotifications();
    void scheduleTestNotification();
    void setupStage();
    void setupOverlays();
    void createAppController();
    void setupGameServices();
    void setupPollServices(const std::optional<std::string>& rawContext);
    void dsoReady();
    void writeStoreDefaults();
    void raiseStoreMessage();
    void dsoOffline();
    void tellGameHost(StoreNotice notice);
    void onNotification(const platform::events::Event& event);
    void nativeLog(const std::string& line) const;
    void shutdownStartedHost();

    gamehost::HostDisplay* display_ = nullptr;
    bool started_ = false;
    bool fullyInitialized_ = false;
    StoreNotice pendingStoreNotice_ = StoreNotice::None;
    std::shared_ptr<platform::classic::TextBox> loadingLabel_;
    platform::runtime::LoopHandle delayedStart_;
    std::vector<std::shared_ptr<void>> adNetworks_;
    std::shared_ptr<IGameServicesAPI> gameServices_;
    std::shared_ptr<platform::sys::LocalNotifications> localNotifications_;
    std::unique_ptr<push::PushNotificationManager> push_;
    std::vector<std::unique_ptr<qmnotifyservice::QMNotifyExtension>> pollServices_;
    platform::events::ScopedListeners startListeners_;
    platform::events::ListenerHandle storeSynced_;
    platform::events::ScopedListeners storeListeners_;
    bool panelOn_ = false;
    bool nativeLogOn_ = false;
    std::shared_ptr<platform::classic::TextBox> panel_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper
