// The host's start-up: the settings, debug output, the stage's first measure and the early
// services, then at once the device store, the store context and the ad networks, each
// optional component in a guarded block of its own.
#include "host/apis/QMGameDataAPI.h"
#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SettingsReport.h"
#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"
#include "host/qmgamewrapper/contexts/ContextChoice.h"
#include "host/qmgamewrapper/controllers/AppController.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/newsletter/RetentionManager.h"
#include "host/qmgamewrapper/push/PushNotificationManager.h"
#include "host/qmgamewrapper/startup/AdManagerBlock.h"
#include "host/qmgamewrapper/startup/AdNetworkBlocks.h"
#include "host/qmgamewrapper/startup/GuardedBlock.h"
#include "host/qmgamewrapper/startup/PromotionHooks.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "host/qmnotifyservice/QMNotifyExtension.h"
#include "host/tessid/Tessid.h"
#include "host/wrappertools/WrapperTools.h"
#include "platform/classic/StageEvents.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LocalNotifications.h"
#include "platform/sys/RatingPrompt.h"

namespace qmgamewrapper {

using net::DeviceSharedObject;
using platform::runtime::Log;
using startup::runGuarded;

// The start-up needs a stage to measure, so a host created off the stage puts init off until it is
// added to one.
QMGameWrapper::QMGameWrapper(gamehost::HostDisplay& display) : QMGameWrapper() {
    display_ = &display;
    if (stage()) {
        init();
        return;
    }
    // The listener must be able to remove itself, yet its handle exists only once addEventListener
    // has returned. The shared pointer lets the lambda hold the place that the handle is assigned
    // to.
    auto handle = std::make_shared<platform::events::ListenerHandle>();
    *handle = addEventListener(platform::classic::stage_events::ADDED_TO_STAGE,
                               [this, handle](platform::events::Event&) {
                                   // Removed before init runs, so that adding the host to a stage
                                   // again cannot start it twice.
                                   handle->remove();
                                   init();
                               });
    // This second copy lets shutdownStartedHost detach the listener if the host never reached a
    // stage.
    startListeners_ += *handle;
}

void QMGameWrapper::nativeLog(const std::string& line) const {
    wrappertools::WrapperTools::logDebug(LOG_TAG, line);
}

// The order matters. The descriptor is loaded before any setting is read, ORIENTATION is set
// before an interstitial manager sends it with its weights request, and immediateStartup comes
// last because it creates those users.
void QMGameWrapper::init() {
    started_ = true;
    ALSettings::loadDescriptor();
    // Set ahead of the textDebug calls below, so that the build's choice already applies to them.
    setDebugOutput(ALSettings::getSetting("dbg"));
    Log::debug("host: " + SettingsReport::describe());
    // Dereferenced unchecked: the constructor calls init only with a stage present or from the
    // added-to-stage event.
    auto& hostStage = *stage();
    originalScreenRect = platform::classic::Rect{0, 0, double(hostStage.stageWidth()),
                                                 double(hostStage.stageHeight())};
    textDebug("Stage at start-up: " + std::to_string(hostStage.stageWidth()) + " x " +
              std::to_string(hostStage.stageHeight()));
    // Only a stage wider than high is landscape: 1024 x 768 is, while a square 800 x 800 counts as
    // portrait.
    ORIENTATION = hostStage.stageWidth() > hostStage.stageHeight() ? "landscape" : "portrait";
    textDebug("Orientation:" + ORIENTATION);
    tracking::TrackingManager::start();
    newsletter::RetentionManager::getInstance();
    // The newsletter offer may stand in for an interstitial.
    adservices::InterstitialAdManager::emailSignUpOffer =
        &newsletter::RetentionManager::showEmailSignUpAd;
    startup::PromotionHooks::createSharingManager();
    showLoadingLabel();
    immediateStartup();
}

void QMGameWrapper::showLoadingLabel() {
    loadingLabel_ = std::make_shared<platform::classic::TextBox>();
    loadingLabel_->setName("loadingLabel");
    auto style = loadingLabel_->defaultStyle();
    style.font = "Cooper Black";
    style.size = 16;
    style.color = 0xFFFFFF;
    loadingLabel_->setDefaultStyle(style);
    loadingLabel_->setMouseEnabled(false);
    loadingLabel_->setSize(200, 24);
    loadingLabel_->setText(LOADING_TEXT);
    addChild(loadingLabel_);
}

// The context is set before the ad networks because an InterstitialAdManager asks ctx for the
// platform name when it is made, and sends "unknown" while ctx is empty. The rest of the start-up
// is left to a timer, which is set only when there is a current run loop; its handle is kept
// because the callback uses this host and must be cancelled at shutdown.
void QMGameWrapper::immediateStartup() {
    nativeLog("immediateStartup()");
    startDSO();
    setContext();
    setupImmediateAdNetworks();
    if (auto* loop = platform::runtime::RunLoop::current())
        delayedStart_ = loop->callLater(DELAYED_STARTUP_MS, [this] { delayedStartup(); });
}

void QMGameWrapper::startDSO() {
    const auto context = ALSettings::getSetting("ctx");
    textDebug("Starting DSO with context:" + context.value_or("null"));
    // An unset setting does not equal "skip", so a build without "dso" still starts the store; it
    // just gets no defaults or message in dsoReady. With "skip" no listener is attached, and no
    // store notice goes out from here.
    if (ALSettings::getSetting("dso") == "skip") {
        Log::debug("host: device store: switched off by the build");
        return;
    }
    // The device id goes to the debug log only, never to the log every build writes.
    const std::string deviceId = tessid::Tessid::getTessid();
    textDebug("tessid:" + deviceId);
    // Must come before the instance is dereferenced below. A missing context is passed as the
    // empty text, although the debug line above shows it as "null".
    DeviceSharedObject::prefetch(deviceId, tessid::Tessid::getPackageName(), context.value_or(""));
    auto& store = *DeviceSharedObject::instance;
    Log::debug(std::string("host: device store: ") +
               (store.isDsoOffline ? "offline from the start; it works on this device's data"
                                   : "fetching from the server"));
    // Kept apart from storeListeners_ because dsoReady drops this one after the first sync, while
    // the offline listener stays until shutdown.
    storeSynced_ = store.addEventListener(DeviceSharedObject::EVENT_SYNCED,
                                          [this](platform::events::Event&) { dsoReady(); });
    storeListeners_ += store.addEventListener(DeviceSharedObject::EVENT_OFFLINE,
                                              [this](platform::events::Event&) { dsoOffline(); });
    // A store without a server goes offline while it is made, before anyone could listen.
    if (store.isDsoOffline)
        dsoOffline();
}

void QMGameWrapper::setContext() {
    contexts::ContextChoice::setContext(ALSettings::getSetting("ctx"));
}

// The managers come first: an adapter registers with them as the last step of its creation, and
// that throws while the manager's slot is empty.
void QMGameWrapper::setupImmediateAdNetworks() {
    // Only the presence of the key counts here, whatever its value.
    const bool publisherMode = ALSettings::getSetting("kbz").has_value();
    runGuarded(
        "Error initializing ad managers!!",
        [publisherMode] {
            // Both slots are filled after createAdManagers has returned, so if it throws, neither
            // is changed.
            auto managers = startup::createAdManagers(publisherMode);
            interstitialAdManager = std::move(managers.interstitial);
            rewardAdManager = std::move(managers.reward);
        },
        startup::FailureDetail::MessageOnNextLine);
    for (const auto& block : startup::adNetworkBlocks()) {
        if (!ALSettings::getSetting(block.key))
            continue;
        // Each network has its own guard, so one that fails does not keep the later ones from
        // being tried. The adapter is stored only after create has returned, so a throw adds
        // nothing to adNetworks_.
        runGuarded(block.failureLine, [this, &block] { adNetworks_.push_back(block.create()); });
    }
}

// Only logs the new size; originalScreenRect and ORIENTATION keep the values measured in init.
void QMGameWrapper::stageResize() {
    if (auto* s = stage())
        textDebug(std::to_string(s->stageWidth()) + " x " + std::to_string(s->stageHeight()));
}

// The timer and the listeners go first, because their callbacks use this host and could otherwise
// start work on parts already released. The static slots and singletons outlive the object, so
// they have to be emptied by hand.
void QMGameWrapper::shutdownStartedHost() {
    delayedStart_.cancel();
    storeSynced_.remove();
    storeListeners_.removeAll();
    startListeners_.removeAll();
    pollServices_.clear();
    push_.reset();
    appController.reset();
    controllers::AppController::moreGamesPages = nullptr;
    interstitialAdManager.reset();
    rewardAdManager.reset();
    // A registered adapter is also held by its managers, so it can end only once they and this
    // list have let it go.
    adNetworks_.clear();
    localNotifications_.reset();
    rateBox.reset();
    // Cleared before the retention manager shuts down, so no offer can be made through it
    // afterwards.
    adservices::InterstitialAdManager::emailSignUpOffer = nullptr;
    newsletter::RetentionManager::shutdown();
    DeviceSharedObject::instance.reset();
    DeviceSharedObject::_fetchCache.clear();
    tracking::TrackingManager::shutdown();
    apis::QMGameDataAPI::reset();
    ctx.reset();
}

}  // namespace qmgamewrapper
