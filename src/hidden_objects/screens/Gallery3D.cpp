/*
 * Clears Root's background when the gallery is added, and leaves for the main menu with the
 * third-party ad flag off.
 */
#include "hidden_objects/screens/Gallery3D.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

Gallery3D::Gallery3D() : PlaceholderScreen("Gallery3D") {}

void Gallery3D::onAdded() {
    if (Root::inst)
        Root::inst->clearBG();
}

void Gallery3D::back() {
    if (!Root::inst)
        return;
    Root::inst->show3rdPartyAd = false;
    Root::inst->loadPageByID("mainMenu");
}

}  // namespace hidden_objects::screens
