#include <optional>
#include <string>

#include "app/GameModule.h"
#include "platform/module/ModuleFiles.h"
#include "platform/runtime/AppShell.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace {

using platform::module::Module;
using platform::runtime::Log;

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
    std::string error;
    auto options = platform::runtime::LaunchOptions::parse(argc, argv, &error);
    if (!options)
        return platform::runtime::AppShell::main(argc, argv, [] {});
    platform::runtime::AppShell shell(std::move(*options), argv[0]);
    int code = shell.run([&game] { startGame(game); });
    // The game's objects go while the window and the loop they use still exist.
    stopGame(game);
    return code;
}
