#include <optional>
#include <string>

#include "app/GameModule.h"
#include "net/DeviceSharedObject.h"
#include "platform/events/ListenerHandle.h"
#include "platform/module/ModuleFiles.h"
#include "platform/runtime/AppShell.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "qmgamewrapper/ALSettings.h"
#include "qmgamewrapper/QMGameWrapper.h"
#include "qmgamewrapper/SettingsReport.h"
#include "tessid/Tessid.h"

namespace {

using net::DeviceSharedObject;
using platform::module::Module;
using platform::runtime::Log;
using qmgamewrapper::ALSettings;
using qmgamewrapper::QMGameWrapper;

/// The host's own objects for the run: its entry object and its listeners.
struct Host {
    std::shared_ptr<QMGameWrapper> wrapper;
    platform::events::ScopedListeners listeners;
};

std::string storeState(const DeviceSharedObject& store) {
    if (store.isDsoOffline)
        return "offline from the start; it works on this device's data";
    return "fetching from the server";
}

/// Reads the build settings, sets the debug output and starts the device store. Nothing
/// secret reaches the log: setting values are shown only for plain keys, and the device id
/// only goes to the debug log when the build switched it on.
void startHost(Host& host) {
    ALSettings::loadDescriptor();
    host.wrapper = std::make_shared<QMGameWrapper>();
    host.wrapper->setDebugOutput(ALSettings::getSetting("dbg"));
    Log::debug("host: " + qmgamewrapper::SettingsReport::describe());
    auto context = ALSettings::getSetting("ctx");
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
    host.listeners += store.addEventListener(DeviceSharedObject::EVENT_SYNCED, [](auto&) {
        Log::debug("host: device store: synced with the server");
    });
    host.listeners += store.addEventListener(DeviceSharedObject::EVENT_OFFLINE, [](auto&) {
        Log::debug("host: device store: offline; it works on this device's data");
    });
}

/// The host's objects go while the loop and the HTTP client they use still exist.
void stopHost(Host& host) {
    host.listeners.removeAll();
    DeviceSharedObject::instance.reset();
    DeviceSharedObject::_fetchCache.clear();
    host.wrapper.reset();
}

/// Loads the game module from the application folder and starts it. Without a game the host
/// has nothing to show, so a failure is logged and ends the run with exit code 1.
void startGame(std::optional<Module>& game) {
    std::string error;
    game = platform::module::ModuleFiles::loadFromApplication(app::GAME_URL, &error);
    if (game) {
        if (auto entry = game->findClass(app::GAME_ENTRY_CLASS, &error)) {
            auto started = entry->call(app::GAME_START);
            if (started.ok()) {
                Log::debug("host: game started");
                return;
            }
            error = started.error;
        }
    }
    Log::debug("host: [ERROR] could not start the game: " + error);
    if (auto* loop = platform::runtime::RunLoop::current())
        loop->requestExit(1);
}

/// Ends the game's objects: nothing of the game may outlive the shell or the module.
void stopGame(std::optional<Module>& game) {
    if (!game)
        return;
    std::string error;
    if (auto entry = game->findClass(app::GAME_ENTRY_CLASS, &error))
        entry->call(app::GAME_STOP);
}

}  // namespace

int main(int argc, char** argv) {
    // Outlives the shell's run, so the game stays loaded until the host is done.
    std::optional<Module> game;
    Host host;
    std::string error;
    auto options = platform::runtime::LaunchOptions::parse(argc, argv, &error);
    if (!options)
        return platform::runtime::AppShell::main(argc, argv, [] {});
    platform::runtime::AppShell shell(std::move(*options), argv[0]);
    int code = shell.run([&game, &host] {
        startHost(host);
        startGame(game);
    });
    // The game's objects go while the window and the loop they use still exist.
    stopGame(game);
    stopHost(host);
    return code;
}
