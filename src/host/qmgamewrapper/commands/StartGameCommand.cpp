#include "host/qmgamewrapper/commands/StartGameCommand.h"

namespace qmgamewrapper::commands {

StartGameCommand::StartGameCommand(std::string gameURL, std::weak_ptr<GameLauncher> controller)
    : gameURL_(std::move(gameURL)), controller_(std::move(controller)) {}

void StartGameCommand::execute() {
    // A button can outlive the launcher that made it; then the click does nothing.
    auto controller = controller_.lock();
    if (!controller)
        return;
    controller->loadGame(gameURL_);
    controller->hidePicker();
}

}  // namespace qmgamewrapper::commands
