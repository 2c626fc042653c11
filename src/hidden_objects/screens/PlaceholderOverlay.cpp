/*
 * Lets an overlay own the back key: construction puts close() in the router's back slot, and
 * removal from the stage empties it.
 */
#include "hidden_objects/screens/PlaceholderOverlay.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

namespace {
// Below the label of the screen the overlay covers.
constexpr double kOverlayLabelTop = 0.6;
}  // namespace

PlaceholderOverlay::PlaceholderOverlay(std::string label)
    : PlaceholderScreen(std::move(label), kOverlayLabelTop) {
    if (!Root::inst)
        return;
    // The router may keep the handler longer than the overlay lives; the expired token then stops
    // it from touching a dead object.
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
