// The host's delayed start-up, a second after the immediate one: everything else in a fixed
// order, and last the app controller's start, which loads the game.
#include <utility>

#include "host/apis/QMGameDataAPI.h"
#include "host/extensions/ReferralExtension.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SplitText.h"
#include "host/qmgamewrapper/controllers/SingleAppController.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"
#include "host/qmgamewrapper/moregames/MoreGamesShim.h"
#include "host/qmgamewrapper/push/PushNotificationManager.h"
#include "host/qmgamewrapper/startup/ControllerBlock.h"
#include "host/qmgamewrapper/startup/GameServiceBlocks.h"
#include "host/qmgamewrapper/startup/GuardedBlock.h"
#include "host/qmgamewrapper/startup/PromotionHooks.h"
#include "host/qmnotifyservice/QMNotifyExtension.h"
#include "host/tessid/Tessid.h"
#include "platform/classic/StageEvents.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/Application.h"
#include "platform/sys/DeviceOrientation.h"
#include "platform/sys/LocalNotifications.h"
#include "platform/sys/RatingPrompt.h"

namespace qmgamewrapper {

using apis::QMGameDataAPI;
using startup::runGuarded;

namespace {

bool settingIs(const char* key, const char* value) {
    // A missing setting equals no text at all, so it never matches, not even "false".
    return ALSettings::getSetting(key) == value;
}

bool hasSetting(const char* key) {
    // A setting that is present but empty counts as set.
    return ALSettings::getSetting(key).has_value();
}

/// The whole number a setting starts with; 0 when it holds none.
int32_t leadingNumber(const std::string& text) {
    try {
        // std::stoi stops at the first character that is not part of the number, so "12abc" gives
        // 12. It throws when there is no leading number or the number does not fit, and both cases
        // become 0.
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// Runs the steps in an order that later ones depend on: the settings and context flags come before
// the controller, and the controller before the game services that are attached to it. The
// context, the stage and the measured screen rectangle must already exist, as they are used
// without a test.
void QMGameWrapper::delayedStartup() {
    // The label is taken off the display only if it is still on it; the pointer is let go either
    // way.
    if (loadingLabel_ && loadingLabel_->parent())
        removeChild(loadingLabel_.get());
    loadingLabel_.reset();
    nativeLog("delayedStartup");
    const auto rawContext = ALSettings::getSetting("ctx");
    renderMode = ALSettings::renderMode;
    setupRatingPrompt();
    if (const auto var = ALSettings::getSetting("var"))
        GameConfig::addVariables(*var);
    showGameStartAd = settingIs("gsa", "true");
    show3rdPartyWithInternal = settingIs("gas", "true");
    if (platform::sys::DeviceOrientation::isSupported())
        initialOrientation = platform::sys::DeviceOrientation::current();
    setupLocalNotifications();
    extensions::ReferralExtension::run(ctx->getPlatformName());
    ctx->developer = ALSettings::getSetting("dev");
    // The setting can only switch this on. Any other value leaves the context's flag as it was,
    // which is why the debug line reads the flag and not the setting.
    if (settingIs("tap", "true"))
        ctx->wrapperTapToResume = true;
    textDebug(std::string("Tap to resume: ") + (ctx->wrapperTapToResume ? "true" : "false"));
    setupStage();
    platform::runtime::Application::instance().setIdleMode(platform::runtime::IdleMode::KeepAwake);
    // There are two fallbacks to low quality: a missing setting is read as "low", and a name that
    // the stage does not know gives no value and becomes Low below.
    const auto quality =
        platform::classic::Stage::qualityFromName(ALSettings::getSetting("qua").value_or("low"));
    stage()->setQuality(quality.value_or(platform::classic::Quality::Low));
    // Only the value "false" skips the splash; a missing setting leaves the flag alone.
    if (settingIs("spl", "false"))
        ctx->skipSplash = true;
    // This must come before the logStat calls, which report through the API set up here. The
    // device id is asked of the referral extension, which was run further up.
    QMGameDataAPI::init(ALSettings::applicationId, extensions::ReferralExtension::getDeviceID(),
                        ctx->getPlatformName(), settingIs("mod", "multi"));
    QMGameDataAPI::logStat(QMGameDataAPI::STAT_DEVICE_ID, tessid::Tessid::getTessid());
    setupOverlays();
    textDebug("Creating QuickLaunchManager");
    startup::PromotionHooks::createQuickLaunchManager();
    // Has to precede setupGameServices, which hands the services to the controller's game wrapper.
    createAppController();
    setupGameServices();
    push_ = std::make_unique<push::PushNotificationManager>();
    QMGameDataAPI::logStat(QMGameDataAPI::STAT_APP_STARTED);
    setupPollServices(rawContext);
    textDebug("Fully Initialized.");
    nativeLog("Fully Initialized.");
    // Set before the controller starts, so whatever start() runs already sees the host as fully
    // initialized.
    fullyInitialized_ = true;
    if (appController)
        appController->start();
}

void QMGameWrapper::setupRatingPrompt() {
    const auto rat = ALSettings::getSetting("rat");
    // Both the setting and the device's support are needed; otherwise `rateBox` stays null and
    // `useRateBox` keeps its value.
    if (!rat || !platform::sys::RatingPrompt::isSupported())
        return;
    // The setting holds the number of events: "5" asks for five, and text without a leading number
    // gives 0.
    const int32_t events = leadingNumber(*rat);
    textDebug("Rating prompt: it may ask after " + std::to_string(events) + " counted events");
    rateBox = std::make_shared<platform::sys::RatingPrompt>(
        platform::sys::RatingPromptTexts{
            "", "Rate This Game", "If you like this app, please take a moment to rate it.  Thanks!",
            "Rate Now", "Not Now", "Don't ask again"},
        platform::sys::RatingConditions{0, events, 0, 1});
    useRateBox = true;
}

void QMGameWrapper::setupLocalNotifications() {
    using platform::sys::LocalNotifications;
    if (!LocalNotifications::isSupported()) {
        textDebug("Local notifications are not supported on this device.");
    } else {
        textDebug("Local notifications are supported.");
        localNotifications_ = std::make_shared<LocalNotifications>();
        // One handler serves both kinds of event: a notification that arrives and a return to the
        // game through one.
        for (const char* type : {LocalNotifications::NOTIFICATION_RECEIVED,
                                 LocalNotifications::RESUMED_FROM_NOTIFICATION})
            startListeners_ += localNotifications_->addEventListener(
                type, [this](platform::events::Event& e) { onNotification(e); });
    }
    // This stands outside the support test on purpose of order alone: on a device without
    // notifications the test still runs, throws, and is reported by its guarded block.
    if (settingIs("loc", "true"))
        runGuarded("Error testing local notification", [this] { scheduleTestNotification(); });
}

void QMGameWrapper::scheduleTestNotification() {
    // The exception ends the guarded block that called this, which has the message for it.
    if (!localNotifications_)
        throw std::runtime_error("no local notifications on this device");
    auto data = platform::value::Value::record();
    data.set("coins", 50);
    data.set("name", TEST_NOTIFICATION_NAME);
    data.set("type", "ONE_DAY");
    auto* loop = platform::runtime::RunLoop::current();
    const double now = loop ? loop->now() : 0;
    // The time is absolute, in milliseconds: the loop's present time plus 30000, so the test is
    // due half a minute from now.
    localNotifications_->schedule({TEST_NOTIFICATION_ID, now + TEST_NOTIFICATION_DELAY_MS,
                                   "Come back!", "Hey, you should come play some more.", "Play now",
                                   data});
}

// Applies the scaling that the setting names. A missing or unknown name changes nothing and adds
// no listener, so the stage keeps its present scale mode and alignment.
void QMGameWrapper::setupStage() {
    using platform::classic::ScaleMode;
    using platform::classic::StageAlign;
    const std::string mode = ALSettings::getSetting("stg").value_or("");
    auto& hostStage = *stage();
    // The listener is added before the scale mode changes, so a resize event raised by that change
    // would also be heard. The exact modes do not listen for resizes.
    const auto listenToResizes = [this, &hostStage] {
        startListeners_ += hostStage.addEventListener(platform::classic::stage_events::RESIZE,
                                                      [this](auto&) { stageResize(); });
    };
    if (mode == "noScale" || mode == "noScaleForced") {
        listenToResizes();
        hostStage.setScaleMode(ScaleMode::NoScale);
        hostStage.setAlign(StageAlign::TopLeft);
    } else if (mode == "noScaleBottomAlign") {
        listenToResizes();
        hostStage.setScaleMode(ScaleMode::NoBorder);
        hostStage.setAlign(StageAlign::Bottom);
    } else if (mode == "exact" || mode == "exactFit") {
        // Besides scaling the stage, the exact modes leave a flag for other parts of the host to
        // read.
        useExactScale = true;
        hostStage.setScaleMode(ScaleMode::ExactFit);
    }
}

void QMGameWrapper::setupOverlays() {
    // This setting takes precedence: with it, the overlays named in "ovr" are never registered.
    if (hasSetting("kbz")) {
        textDebug("Skipping overlays, using vendamix");
        return;
    }
    const auto ovr = ALSettings::getSetting("ovr");
    if (!ovr)
        return;
    textDebug("Setting up game overlays");
    // Names are separated by semicolons, so "a;b" leads to two registrations, in that order.
    for (const auto& name : splitText(*ovr, ';'))
        startup::PromotionHooks::registerOverlay(name);
}

void QMGameWrapper::createAppController() {
    // The page factory is shared by all controllers and is set before one is made, so it is in
    // place as soon as a controller wants the page.
    controllers::AppController::moreGamesPages = [](const controllers::MoreGamesRequest& request) {
        return std::make_shared<moregames::MoreGamesShim>(
            request.rect, request.close, request.context, request.gameId, request.newBaseUrl);
    };
    // The start-up must have measured the screen by now, since reading an empty optional is
    // undefined.
    const platform::classic::Rect rect = *originalScreenRect;
    if (settingIs("mod", "multi")) {
        // The controller is assigned only after its creation has succeeded. If that throws, the
        // slot keeps what it held, so the code after this tests it before use.
        runGuarded(
            "Error creating MultiAppController: ",
            [this, &rect] {
                appController = startup::createMultiAppController(*display_, rect, ctx);
            },
            startup::FailureDetail::MessageAppended);
    } else {
        textDebug("Single.");
        appController = std::make_shared<controllers::SingleAppController>(*display_, rect, ctx);
    }
    // The store may have answered while no controller was there to pass it on.
    if (appController && pendingStoreNotice_ != StoreNotice::None)
        tellGameHost(std::exchange(pendingStoreNotice_, StoreNotice::None));
}

void QMGameWrapper::setupGameServices() {
    // The host and the game's wrapper share this one manager. It is attached before the separate
    // services are made, so the game can reach it even if none of them is set up.
    auto services = std::make_shared<gameservices::GameServicesManager>();
    if (appController)
        appController->gameWrapper->gameServicesAPI = services;
    gameServices_ = services;
    // Each service is made only when its setting is present, and each has its own guarded block,
    // so a failure is reported under that service's name.
    if (hasSetting("lts"))
        runGuarded("Error creating LootsieService", [this] {
            // The service is created even without a controller; in that case the timer it returns
            // is simply dropped.
            auto timer = startup::createLootsieService();
            if (appController)
                appController->gameWrapper->toggleAwardTimer = std::move(timer);
        });
    if (hasSetting("sem"))
        runGuarded("Error creating SessionMService", startup::createSessionMService);
    if (hasSetting("goo"))
        runGuarded("Error creating GooglePlayGameService", startup::createGooglePlayGameService);
    if (hasSetting("agc"))
        runGuarded("Error creating AmazonGameCircleService",
                   startup::createAmazonGameCircleService);
}

void QMGameWrapper::setupPollServices(const std::optional<std::string>& rawContext) {
    const auto channels = ALSettings::getSetting("not");
    if (!channels)
        return;
    textDebug("Notifications enabled:");
    // Both conditions are needed, and the second uses the raw "ctx" setting as read at the
    // beginning of the delayed start-up. A missing "ctx" never matches.
    const bool viaConnector = hasSetting("kbz") && rawContext == "googleplay";
    for (const auto& channel : splitText(*channels, ';')) {
        textDebug("Creating poll service for:" + channel);
        if (viaConnector) {
            textDebug("Using Vendamix to notify channel:" + channel);
            // With the connector in charge, the channel is only written to the log and no poll
            // service is made for it.
            continue;
        }
        // The guard sits inside the loop, so each channel's failure is handled on its own. Its
        // captures are references, which holds as long as the block runs before the loop moves on.
        runGuarded(
            "Error creating poll service:",
            [this, &channel, &rawContext] {
                auto poll = std::make_unique<qmnotifyservice::QMNotifyExtension>();
                poll->checkPollService(channel, rawContext.value_or(""));
                // The service is kept only after its check has returned. If the check throws, the
                // local pointer destroys it and the list stays as it was.
                pollServices_.push_back(std::move(poll));
            },
            startup::FailureDetail::MessageAppended);
    }
}

}  // namespace qmgamewrapper
