/*
 * Holds the slots shared by the whole process and runs the host's debug log. A line enters through
 * the static debug, which passes it to the current instance, and textDebug then sends it to the
 * native log, the panel or both, as setDebugOutput has chosen. The panel is made only when the
 * first line needs it, and clicks on it shorten the text until it is hidden; the next line shows
 * it again.
 */
#include "host/qmgamewrapper/QMGameWrapper.h"

#include "host/qmgamewrapper/IGameServicesAPI.h"
#include "host/qmgamewrapper/push/PushNotificationManager.h"
#include "host/qmnotifyservice/QMNotifyExtension.h"
#include "host/wrappertools/WrapperTools.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LocalNotifications.h"
#include "platform/sys/RatingPrompt.h"

namespace qmgamewrapper {

QMGameWrapper* QMGameWrapper::instance = nullptr;
std::shared_ptr<AppContext> QMGameWrapper::ctx;
std::shared_ptr<controllers::AppController> QMGameWrapper::appController;
std::shared_ptr<adservices::IInterstitialAdManager> QMGameWrapper::interstitialAdManager;
std::shared_ptr<adservices::IRewardAdManager> QMGameWrapper::rewardAdManager;
std::string QMGameWrapper::ORIENTATION = "unknown";
std::optional<platform::classic::Rect> QMGameWrapper::originalScreenRect;
std::string QMGameWrapper::renderMode = "cpu";

namespace {

/// The byte length of the first n code points of UTF-8 text (all of it when shorter).
size_t bytesOfCodePoints(const std::string& text, size_t n) {
    size_t i = 0;
    for (size_t seen = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. With n = 1, "éa"
        // gives 2, the start of the "a", so a cut there never splits a character.
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && seen++ == n)
            break;
    }
    return i;
}

size_t codePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

QMGameWrapper::QMGameWrapper() {
    instance = this;
}

QMGameWrapper::~QMGameWrapper() {
    if (started_)
        shutdownStartedHost();
    // A newer host may have taken the slot since, and it must not be cleared by the older one.
    if (instance == this)
        instance = nullptr;
}

void QMGameWrapper::setDebugOutput(const std::optional<std::string>& dbg) {
    panelOn_ = dbg == "true";
    nativeLogOn_ = dbg == "true" || dbg == "logcat";
}

void QMGameWrapper::textDebug(const std::string& t) {
    if (nativeLogOn_)
        wrappertools::WrapperTools::logDebug(LOG_TAG, t);
    if (!panelOn_)
        return;
    if (!panel_)
        setupTextDebug();
    platform::runtime::Log::debug("[DEBUG] " + t);
    panel_->appendText(t + "\n");
    panel_->setVisible(true);
}

void QMGameWrapper::debug(const std::string& t) {
    // Without an instance the line is dropped.
    if (instance)
        instance->textDebug(t);
}

void QMGameWrapper::setupTextDebug() {
    panel_ = std::make_shared<platform::classic::TextBox>();
    panel_->setSize(PANEL_SIZE, PANEL_SIZE);
    panel_->setMultiline(true);
    panel_->setWordWrap(true);
    panel_->setBackground(true);
    auto style = panel_->defaultStyle();
    style.color = PANEL_TEXT_COLOUR;
    panel_->setDefaultStyle(style);
    listeners_ += panel_->addEventListener(platform::classic::mouse_events::CLICK,
                                           [this](platform::events::Event&) { hideText(); });
    addChild(panel_);
}

void QMGameWrapper::hideText() {
    if (!panel_)
        return;
    const std::string& text = panel_->text();
    // A panel of 1200 characters shrinks to 700 and then to 200, and the third click empties and
    // hides it. Exactly 500 characters are cleared at once.
    if (codePoints(text) > PANEL_TRIM) {
        // The limit counts characters while substr counts bytes, hence the conversion.
        panel_->setText(text.substr(bytesOfCodePoints(text, PANEL_TRIM)));
        return;
    }
    panel_->setText("");
    panel_->setVisible(false);
}

}  // namespace qmgamewrapper
