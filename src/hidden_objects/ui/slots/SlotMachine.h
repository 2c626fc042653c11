#pragma once

#include "hidden_objects/screens/PlaceholderOverlay.h"

namespace hidden_objects::ui::slots {

/// The daily-reward slot machine (stand-in, on the overlay base).
class SlotMachine : public hidden_objects::screens::PlaceholderOverlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.slots.SlotMachine";

    SlotMachine();
    std::string className() const override { return CLASS_NAME; }

    /// Leaving: back to the page the detour began at.
    void close() override;
};

}  // namespace hidden_objects::ui::slots
