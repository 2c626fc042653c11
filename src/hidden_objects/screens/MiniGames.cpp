/*
 * Leads from the mini-games menu into a chosen game, or back to the page the detour started from.
 */
#include "hidden_objects/screens/MiniGames.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

MiniGames::MiniGames() : PlaceholderOverlay("MiniGames") {
    addChoice("match3", "Match 3", [this] { openGame("match3"); });
}

void MiniGames::openGame(const std::string& game) {
    // Stored before the page loads, because the page ID doesn't say which game to build.
    SELECTED_GAME = game;
    if (Root::inst)
        Root::inst->loadPageByID("mini_game");
}

void MiniGames::close() {
    if (!Root::inst)
        return;
    Root::inst->show3rdPartyAd = false;
    Root::inst->loadReturnToPage();
}

}  // namespace hidden_objects::screens
