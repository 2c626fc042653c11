#include <memory>
#include <optional>
#include <string>

#include "apis/QMGameDataAPI.h"
#include "extensions/ReferralExtension.h"
#include "net/DeviceSharedObject.h"
#include "platform/classic/ClassicSceneProbe.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/AppShell.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Screen.h"
#include "qmgamewrapper/ALSettings.h"
#include "qmgamewrapper/AppContext.h"
#include "qmgamewrapper/GameWrapper.h"
#include "qmgamewrapper/QMGameWrapper.h"
#include "qmgamewrapper/SettingsReport.h"
#include "qmgamewrapper/gamehost/HostDisplay.h"
#include "qmgamewrapper/push/PushNotificationManager.h"
#include "qmgamewrapper/tracking/TrackingManager.h"
#include "tessid/Tessid.h"

namespace {

using apis::QMGameDataAPI;
using net::DeviceSharedObject;
using platform::runtime::Application;
using platform::runtime::Log;
using qmgamewrapper::ALSettings;
using qmgamewrapper::GameWrapper;
using qmgamewrapper::QMGameWrapper;
using qmgamewrapper::tracking::TrackingManager;

/// The host's objects for the run: its entry object, its display, the game host and the
/// listeners that relay the app's events to the game.
struct Host {
    std::shared_ptr<QMGameWrapper> wrapper;
    std::unique_ptr<qmgamewrapper::gamehost::HostDisplay> display;
    std::unique_ptr<GameWrapper> game;
    std::unique_ptr<qmgamewrapper::push::PushNotificationManager> push;
    std::unique_ptr<platform::classic::ClassicSceneProbe> probe;
    platform::runtime::LoopHandle probeHandle;
    platform::events::ScopedListeners listeners;
    platform::runtime::LoopHandle resume;
    platform::runtime::LoopHandle exit;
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
        host.game->onDSOReady();
    });
    host.listeners += store.addEventListener(DeviceSharedObject::EVENT_OFFLINE, [&host](auto&) {
        Log::debug("host: device store: offline; it works on this device's data");
        host.game->onDSOFailed();
    });
}

void tell(Host& host, const char* message) {
    Log::debug(std::string("host: told the game ") + message);
    host.game->notifyGame(message);
}

/// The app's pause, resume and Back key become container messages for the game.
void relayAppEvents(Host& host) {
    auto& app = Application::instance();
    host.listeners += app.addEventListener(Application::DEACTIVATE, [&host](auto&) {
        TrackingManager::trackCustomEvent("GameDeactivate");
        host.game->checkForPackages = true;
        tell(host, GameWrapper::CONTAINER_GAME_PAUSING);
    });
    host.listeners += app.addEventListener(Application::ACTIVATE, [&host](auto&) {
        host.resume = platform::runtime::RunLoop::current()->callLater(
            250, [&host] { tell(host, GameWrapper::CONTAINER_GAME_RESUMED); });
    });
    host.listeners += app.addEventListener(
        platform::runtime::KeyboardEvent::KEY_DOWN, [&host](platform::events::Event& e) {
            auto& key = static_cast<platform::runtime::KeyboardEvent&>(e);
            if (key.keyCode != platform::runtime::keys::BACK || !host.game->gameHandlesBackButton())
                return;
            tell(host, GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
            e.preventDefault();
        });
}

/// The game's quit ends the run once the game is unloaded.
void quitWhenTheGameQuits(Host& host) {
    host.game->signaller.bind([&host](const std::string& command) {
        if (command != GameWrapper::CMD_QUIT_GAME)
            return;
        host.wrapper->textDebug("quitGame");
        host.game->shutdownGame();
        TrackingManager::trackCustomEvent("GameQuit");
        TrackingManager::endSession();
        host.exit = platform::runtime::RunLoop::current()->callLater(0, [] {
            Log::debug("host: the game quit; the app exits");
            Application::instance().exit(0);
        });
    });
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
    host.probe = std::make_unique<platform::classic::ClassicSceneProbe>(host.display->stage());
    host.probeHandle = platform::runtime::SceneProbe::add("host", *host.probe);
    auto context = qmgamewrapper::AppContext::desktop();
    context->skipSplash = ALSettings::getSetting("spl") == "false";
    QMGameWrapper::ctx = context;
    host.game =
        std::make_unique<GameWrapper>(*host.display, *QMGameWrapper::originalScreenRect, context);
    startDeviceStore(host, ALSettings::getSetting("ctx"));
    extensions::ReferralExtension::run(context->getPlatformName());
    QMGameDataAPI::init(ALSettings::applicationId, extensions::ReferralExtension::getDeviceID(),
                        context->getPlatformName(), ALSettings::getSetting("mod") == "multi");
    host.push = std::make_unique<qmgamewrapper::push::PushNotificationManager>();
    relayAppEvents(host);
    quitWhenTheGameQuits(host);
    host.game->loadGame(GameWrapper::GAME_URL);
}

/// The host's objects go while the loop, the window and the HTTP client they use still exist.
void stopHost(Host& host) {
    host.listeners.removeAll();
    host.push.reset();
    host.game.reset();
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
