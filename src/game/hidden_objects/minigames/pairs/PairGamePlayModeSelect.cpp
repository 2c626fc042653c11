/*
 * Offers the choice between arcade and classic play as two PairsMenu buttons, passing the chosen
 * id to onPlayModeSelected.
 */
#include "game/hidden_objects/minigames/pairs/PairGamePlayModeSelect.h"

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::minigames::pairs {

namespace {

std::vector<PairsMenuEntry> entries() {
    // PairsGame compares these ids with its PLAYMODE constants, and only "classic" leads on to the
    // difficulty menu.
    return {{"arcade", "arcade",
             "<span class='miniGamesOffset'><h1>Arcade</h1>\n<p>Play levels with increasing "
             "<br>difficulty</p></span>",
             true},
            {"classic", "classic",
             "<span class='miniGamesOffset'><h1>Classic</h1>\n<p>Select one of three "
             "difficulty<br>modes</p></span>",
             false}};
}

}  // namespace

// The final true makes PairsMenu ignore presses while gameInsideConfigurator is set.
PairGamePlayModeSelect::PairGamePlayModeSelect(Selected onPlayModeSelected)
    : PairsMenu(entries(), utils::toInt32(120 * Engine::SCALE), std::move(onPlayModeSelected),
                true) {
    setName("PairGamePlayModeSelect");
}

}  // namespace hidden_objects::minigames::pairs
