/*
 * Ties a placeholder to the back key: the constructor installs close() as the handler and keeps
 * the previous one, and leaving the stage hands that back, then drops the stored copy.
 */
#include "game/hidden_objects/screens/PlaceholderOverlay.h"

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/BackKeySlot.h"

namespace hidden_objects::screens {

namespace {
// Below the label of the screen the overlay covers.
constexpr double kOverlayLabelTop = 0.6;
}  // namespace

PlaceholderOverlay::PlaceholderOverlay(std::string label)
    : StandIn(std::move(label), kOverlayLabelTop) {
    previousBackHandler_ = overlays::BackKeySlot::install(this, alive_, [this] { close(); });
}

void PlaceholderOverlay::onRemoved() {
    overlays::BackKeySlot::release(this, previousBackHandler_);
    previousBackHandler_ = nullptr;
}

}  // namespace hidden_objects::screens
