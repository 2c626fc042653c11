/*
 * Calls a stored function with a list shared with its maker, so changes made to the list show at
 * the next run.
 */
#include "host/qmgamewrapper/commands/InlineCommand.h"

namespace qmgamewrapper::commands {

InlineCommand::InlineCommand(std::string label, Callback callback,
                             std::shared_ptr<platform::value::List> args)
    : label_(std::move(label)), callback_(std::move(callback)), args_(std::move(args)) {}

void InlineCommand::execute() {
    // Stands in for a null list, since the callback takes its arguments by reference.
    static const platform::value::List none;
    callback_(args_ ? *args_ : none);
}

}  // namespace qmgamewrapper::commands
