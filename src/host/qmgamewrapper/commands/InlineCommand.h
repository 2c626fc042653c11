#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/qmgamewrapper/commands/ICommand.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::commands {

/// A command that calls a function with the arguments its maker gave. The argument list is
/// shared with the maker, so one callback can serve several buttons, each with its own list.
class InlineCommand : public ICommand {
public:
    using Callback = std::function<void(const platform::value::List& args)>;

    InlineCommand(std::string label, Callback callback,
                  std::shared_ptr<platform::value::List> args = nullptr);

    std::string getLabel() const override { return label_; }
    void execute() override;

private:
    std::string label_;
    Callback callback_;
    std::shared_ptr<platform::value::List> args_;
};

}  // namespace qmgamewrapper::commands
