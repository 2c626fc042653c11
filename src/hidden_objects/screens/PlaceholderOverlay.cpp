#include "hidden_objects/screens/PlaceholderOverlay.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

PlaceholderOverlay::PlaceholderOverlay(std::string label) : PlaceholderScreen(std::move(label)) {
    if (!Root::inst)
        return;
    std::weak_ptr<int> alive = alive_;
    Root::inst->onBackButtonPressed = [this, alive] {
        if (!alive.expired())
            close();
    };
}

void PlaceholderOverlay::onRemoved() {
    if (Root::inst)
        Root::inst->onBackButtonPressed = nullptr;
}

}  // namespace hidden_objects::screens
