#include "hidden_objects/screens/MiniGames.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

MiniGames::MiniGames() : PlaceholderOverlay("MiniGames") {}

void MiniGames::close() {
    if (!Root::inst)
        return;
    Root::inst->show3rdPartyAd = false;
    Root::inst->loadReturnToPage();
}

}  // namespace hidden_objects::screens
