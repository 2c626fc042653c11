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

}  // namespace

int main(int argc, char** argv) {
    // Outlives the shell's run, so the game stays loaded until the host is done.
    std::optional<Module> game;
    return platform::runtime::AppShell::main(argc, argv, [&game] { startGame(game); });
}
