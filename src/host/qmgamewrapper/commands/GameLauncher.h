#pragma once

#include <string>

namespace qmgamewrapper::commands {

/// What a game button of the launcher needs of the launcher's controller.
class GameLauncher {
public:
    virtual ~GameLauncher() = default;
    virtual void loadGame(const std::string& url) = 0;
    virtual void hidePicker() = 0;
};

}  // namespace qmgamewrapper::commands
