/*
 * An overlay for the slot machine whose close action returns to the page the router remembers.
 */
#include "hidden_objects/ui/slots/SlotMachine.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::ui::slots {

SlotMachine::SlotMachine() : PlaceholderOverlay("SlotMachine") {}

void SlotMachine::close() {
    if (Root::inst)
        Root::inst->loadReturnToPage();
}

}  // namespace hidden_objects::ui::slots
