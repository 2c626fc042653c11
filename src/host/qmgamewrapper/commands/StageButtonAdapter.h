#pragma once

#include <memory>

#include "host/qmgamewrapper/commands/ICommand.h"
#include "platform/classic/Group.h"
#include "platform/events/ListenerHandle.h"

namespace qmgamewrapper::commands {

/// Turns a display container into a button that runs a command. The first binding of a
/// button wins: a button that already listens for its click keeps its own behaviour and
/// this adapter stays unbound. A bound click runs the command and goes no further.
///
/// The binding lives as long as the button's click listener, so a caller may drop the
/// adapter; the adapter holds the button only weakly.
class StageButtonAdapter {
public:
    StageButtonAdapter(const std::shared_ptr<platform::classic::Group>& button,
                       std::shared_ptr<ICommand> command);

    bool bound() const { return binding_ != nullptr; }
    /// Unbinds and takes the button out of its parent; nothing on an unbound adapter.
    void dispose();

private:
    struct Binding {
        std::weak_ptr<platform::classic::Group> button;
        std::shared_ptr<ICommand> command;
        platform::events::ListenerHandle click;
    };
    std::shared_ptr<Binding> binding_;
};

}  // namespace qmgamewrapper::commands
