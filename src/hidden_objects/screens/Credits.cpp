/*
 * Names the credits screen and sends its back action to the main menu through Root, if there is
 * one.
 */
#include "hidden_objects/screens/Credits.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

Credits::Credits() : PlaceholderOverlay("Credits") {}

void Credits::back() {
    if (!Root::inst)
        return;
    Root::inst->show3rdPartyAd = false;
    Root::inst->loadPageByID("mainMenu");
}

}  // namespace hidden_objects::screens
