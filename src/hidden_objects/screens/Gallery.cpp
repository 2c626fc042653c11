#include "hidden_objects/screens/Gallery.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

Gallery::Gallery() : PlaceholderScreen("Gallery") {}

void Gallery::onAdded() {
    if (Root::inst)
        Root::inst->clearBG();
}

void Gallery::back() {
    if (!Root::inst)
        return;
    Root::inst->show3rdPartyAd = false;
    Root::inst->loadPageByID("mainMenu");
}

}  // namespace hidden_objects::screens
