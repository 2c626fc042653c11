#pragma once

#include <string>

namespace qmgamewrapper::commands {

/// A labelled action bound to a button of one of the host's panels.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual std::string getLabel() const = 0;
    virtual void execute() = 0;
};

}  // namespace qmgamewrapper::commands
