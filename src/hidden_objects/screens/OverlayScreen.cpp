#include "hidden_objects/screens/OverlayScreen.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

OverlayScreen::OverlayScreen() : PlaceholderScreen("OverlayScreen " + overlayID) {}

void OverlayScreen::onAdded() {
    if (Root::inst)
        Root::inst->createBG();
}

}  // namespace hidden_objects::screens
