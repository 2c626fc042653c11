#pragma once

#include <memory>
#include <string>

#include "host/qmgamewrapper/commands/GameLauncher.h"
#include "host/qmgamewrapper/commands/ICommand.h"

namespace qmgamewrapper::commands {

/// A launcher's game button: loads the game module at its address, then hides the picker.
/// It keeps no state of its own, so it can run again.
class StartGameCommand : public ICommand {
public:
    StartGameCommand(std::string gameURL, std::weak_ptr<GameLauncher> controller);

    std::string getLabel() const override { return "StartGameCommand: " + gameURL_; }
    void execute() override;

private:
    std::string gameURL_;
    std::weak_ptr<GameLauncher> controller_;
};

}  // namespace qmgamewrapper::commands
