/*
 * Ties a command to a button's click through one shared record and takes the tie apart again. The
 * listener owns the record, while the record holds the button weakly, so a button is not kept
 * alive by its own listener.
 */
#include "host/qmgamewrapper/commands/StageButtonAdapter.h"

#include "platform/classic/MouseEvents.h"
#include "platform/runtime/ErrorHook.h"

namespace qmgamewrapper::commands {

using platform::classic::mouse_events::CLICK;

StageButtonAdapter::StageButtonAdapter(const std::shared_ptr<platform::classic::Group>& button,
                                       std::shared_ptr<ICommand> command) {
    if (!button || !command || button->hasEventListener(CLICK))
        return;
    binding_ = std::make_shared<Binding>();
    binding_->button = button;
    binding_->command = std::move(command);
    binding_->click = button->addEventListener(CLICK, [b = binding_](platform::events::Event& e) {
        // This copy keeps the command alive while it runs, even if it disposes the adapter and so
        // empties the record.
        auto command = b->command;
        if (!command)
            return;
        // A command that fails leaves the click to go on, as the runtime would.
        if (!platform::runtime::ErrorHook::guard([&] { command->execute(); }))
            return;
        e.preventDefault();
        e.stopImmediatePropagation();
    });
}

void StageButtonAdapter::dispose() {
    if (!binding_)
        return;
    binding_->click.remove();
    binding_->command.reset();
    // The locked pointer keeps the button alive while its parent lets go of it.
    if (auto button = binding_->button.lock(); button && button->parent())
        button->parent()->removeChild(button.get());
    binding_->button.reset();
    binding_.reset();
}

}  // namespace qmgamewrapper::commands
