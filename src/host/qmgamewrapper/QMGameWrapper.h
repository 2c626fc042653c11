#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/classic/Group.h"
#include "platform/classic/Matrix.h"
#include "platform/events/ListenerHandle.h"

namespace platform::classic {
class TextBox;
}
namespace platform::gpu {
class GpuRuntime;
}
namespace platform::sys {
class RatingPrompt;
}

namespace qmgamewrapper {

class AppContext;
namespace controllers {
class AppController;
}
namespace adservices {
class IInterstitialAdManager;
class IRewardAdManager;
}  // namespace adservices

/// The host's entry object: the process-wide slots through which the parts of the host reach
/// one another, the flags the start-up sets for them, and the host's debug log.
class QMGameWrapper : public platform::classic::Group {
public:
    static constexpr const char* LOG_TAG = "QMGameWrapper";
    static constexpr double PANEL_SIZE = 600;
    static constexpr uint32_t PANEL_TEXT_COLOUR = 0xFF0000;
    /// A click on a panel holding more characters than this drops only this many.
    static constexpr size_t PANEL_TRIM = 500;

    /// Becomes `instance` until it goes away.
    QMGameWrapper();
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
    bool panelOn_ = false;
    bool nativeLogOn_ = false;
    std::shared_ptr<platform::classic::TextBox> panel_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper
