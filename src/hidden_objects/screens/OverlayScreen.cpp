/*
 * Previews one overlay, picked by the static overlayID. The ID is read once, during construction,
 * so it must be set before the screen is created; an ID without a branch here gives a page with
 * just its label.
 */
#include "hidden_objects/screens/OverlayScreen.h"

#include "hidden_objects/Root.h"
#include "hidden_objects/overlays/CoinsStatus.h"
#include "hidden_objects/overlays/QuitConfirmationOverlay.h"

namespace hidden_objects::screens {

OverlayScreen::OverlayScreen() : PlaceholderScreen("OverlayScreen " + overlayID) {
    // A preview: quitting here only closes the question.
    if (overlayID == "quit")
        addChild(std::make_shared<overlays::QuitConfirmationOverlay>(nullptr));
    else if (overlayID == "coinsInfo")
        addChild(std::make_shared<overlays::CoinsStatus>());
}

void OverlayScreen::onAdded() {
    if (Root::inst)
        Root::inst->createBG();
}

}  // namespace hidden_objects::screens
