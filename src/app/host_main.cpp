#include <memory>
#include <optional>
#include <string>

#include "host/apis/QMGameDataAPI.h"
#include "host/extensions/ReferralExtension.h"
#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SettingsReport.h"
#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"
#include "host/qmgamewrapper/commands/InlineCommand.h"
#include "host/qmgamewrapper/console/TestHarness.h"
#include "host/qmgamewrapper/contexts/ContextChoice.h"
#include "host/qmgamewrapper/controllers/SingleAppController.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/moregames/MoreGamesShim.h"
#include "host/qmgamewrapper/newsletter/RetentionManager.h"
#include "host/qmgamewrapper/push/PushNotificationManager.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "host/tessid/Tessid.h"
#include "platform/classic/ClassicSceneProbe.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/AppShell.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Screen.h"

namespace {

using apis::QMGameDataAPI;
using net::DeviceSharedObject;
using platform::runtime::Log;
using qmgamewrapper::ALSettings;
using qmgamewrapper::QMGameWrapper;
using qmgamewrapper::controllers::SingleAppController;
using qmgamewrapper::tracking::TrackingManager;

/// The host's objects for the run: its entry object, its display, the app controller (which
/// owns the game host and relays the app's events to the game) and the device store's
/// listeners.
struct Host {
    std::shared_ptr<QMGameWrapper> wrapper;
    std::unique_ptr<qmgamewrapper::gamehost::HostDisplay> display;
    std::shared_ptr<SingleAppController> controller;
    qmgamewrapper::console::TestHarness console;
    std::unique_ptr<qmgamewrapper::push::PushNotificationManager> push;
    std::unique_ptr<platform::classic::ClassicSceneProbe> probe;
    platform::runtime::LoopHandle probeHandle;
    platform::events::ScopedListeners listeners;
};

std::string storeState(const DeviceSharedObject& store) {
    if (store.isDsoOffline)
        return "offline from the start; it works on this device's data";
    return "fetching from the server";
}

/// Starts the device store, unless the build switched it off. Nothing secret reaches the
/// log: the device id only goes to the debug log when the build switched it on.
void startDeviceStore(Host& host, const std::optional<std::string>& context) {
    host.wrapper->textDebug("Starting DSO with context:" + context.value_or("null"));
    if (ALSettings::getSetting("dso") == "skip") {
        Log::debug("host: device store: switched off by the build");
        return;
    }
    std::string deviceId = tessid::Tessid::getTessid();
    host.wrapper->textDebug("tessid:" + deviceId);
    DeviceSharedObject::prefetch(deviceId, tessid::Tessid::getPackageName(), context.value_or(""));
    auto& store = *DeviceSharedObject::instance;
    Log::debug("host: device store: " + storeState(store) + ", " +
               std::to_string(store.data().data().asRecord().fields.size()) + " keys kept");
    host.listeners += store.addEventListener(DeviceSharedObject::EVENT_SYNCED, [&host](auto&) {
        Log::debug("host: device store: synced with the server");
        host.controller->gameWrapper->onDSOReady();
    });
    host.listeners += store.addEventListener(DeviceSharedObject::EVENT_OFFLINE, [&host](auto&) {
        Log::debug("host: device store: offline; it works on this device's data");
        host.controller->gameWrapper->onDSOFailed();
    });
}

/// A testing build's console shows the game host's log beside the developer output and
/// lets the developer press a Back key the machine may not have.
void openTestConsole(Host& host) {
    auto back = std::make_shared<qmgamewrapper::commands::InlineCommand>(
        "Simulate Back Button",
        [&host](const platform::value::List&) { host.controller->simulateBackButton(); });
    host.console.createConsole({back});
    auto& game = *host.controller->gameWrapper;
    game.log = [&host, developer = game.log](const std::string& message, int level) {
        developer(message, level);
        host.console.log(message, level);
    };
}

/// Reads the build settings, starts the host's services, and shows the splash and then the
/// game. Setting values are shown only for plain keys.
void startHost(Host& host) {
    ALSettings::loadDescriptor();
    const auto& screen = platform::runtime::Screen::current();
    QMGameWrapper::originalScreenRect =
        platform::classic::Rect{0, 0, double(screen.width), double(screen.height)};
    QMGameWrapper::ORIENTATION = screen.width > screen.height ? "landscape" : "portrait";
    host.wrapper = std::make_shared<QMGameWrapper>();
    host.wrapper->setDebugOutput(ALSettings::getSetting("dbg"));
    Log::debug("host: " + qmgamewrapper::SettingsReport::describe());
    TrackingManager::start();
    host.display = std::make_unique<qmgamewrapper::gamehost::HostDisplay>(
        screen.width, screen.height, platform::runtime::AppShell::kStageColour);
    host.display->stage()->addChild(host.wrapper);
    qmgamewrapper::newsletter::RetentionManager::getInstance();
    // The newsletter offer may stand in for an interstitial.
    qmgamewrapper::adservices::InterstitialAdManager::emailSignUpOffer =
        &qmgamewrapper::newsletter::RetentionManager::showEmailSignUpAd;
    host.probe = std::make_unique<platform::classic::ClassicSceneProbe>(host.display->stage());
    host.probeHandle = platform::runtime::SceneProbe::add("host", *host.probe);
    auto context =
        qmgamewrapper::contexts::ContextChoice::setContext(ALSettings::getSetting("ctx"));
    context->skipSplash = ALSettings::getSetting("spl") == "false";
    context->wrapperTapToResume = ALSettings::getSetting("tap") == "true";
    context->developer = ALSettings::getSetting("dev");
    host.controller = std::make_shared<SingleAppController>(
        *host.display, *QMGameWrapper::originalScreenRect, context);
    QMGameWrapper::appController = host.controller;
    qmgamewrapper::controllers::AppController::moreGamesPages = [](const auto& request) {
        return std::make_shared<qmgamewrapper::moregames::MoreGamesShim>(
            request.rect, request.close, request.context, request.gameId, request.newBaseUrl);
    };
    if (context->testing)
        openTestConsole(host);
    startDeviceStore(host, ALSettings::getSetting("ctx"));
    extensions::ReferralExtension::run(context->getPlatformName());
    QMGameDataAPI::init(ALSettings::applicationId, extensions::ReferralExtension::getDeviceID(),
                        context->getPlatformName(), ALSettings::getSetting("mod") == "multi");
    host.push = std::make_unique<qmgamewrapper::push::PushNotificationManager>();
    host.controller->start();
}

/// The host's objects go while the loop, the window and the HTTP client they use still exist.
void stopHost(Host& host) {
    host.listeners.removeAll();
    host.push.reset();
    QMGameWrapper::appController.reset();
    host.controller.reset();
    qmgamewrapper::controllers::AppController::moreGamesPages = nullptr;
    host.console = qmgamewrapper::console::TestHarness();
    qmgamewrapper::adservices::InterstitialAdManager::emailSignUpOffer = nullptr;
    qmgamewrapper::newsletter::RetentionManager::shutdown();
    host.probeHandle.cancel();
    host.probe.reset();
    host.display.reset();
    DeviceSharedObject::instance.reset();
    DeviceSharedObject::_fetchCache.clear();
    TrackingManager::shutdown();
    QMGameDataAPI::reset();
    QMGameWrapper::ctx.reset();
    host.wrapper.reset();
}

}  // namespace

int main(int argc, char** argv) {
    Host host;
    std::string error;
    auto options = platform::runtime::LaunchOptions::parse(argc, argv, &error);
    if (!options)
        return platform::runtime::AppShell::main(argc, argv, [] {});
    platform::runtime::AppShell shell(std::move(*options), argv[0]);
    int code = shell.run([&host] { startHost(host); });
    stopHost(host);
    return code;
}
