/*
 * Builds the classic difficulty menu: the shared PairsMenu lays out and animates three buttons,
 * and the chosen entry's id goes to onDifficultySelected.
 */
#include "game/hidden_objects/minigames/pairs/PairGameDifficultySelect.h"

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::minigames::pairs {

namespace {

std::vector<PairsMenuEntry> entries() {
    // PairsGrid::forDifficulty compares these ids, so renaming one here alone would make its
    // button deal the normal grid.
    return {{"pairs_easy", "diff_easy",
             "<h1>Nice and Easy</h1><p>Preview cards at start<br>Fewer cards to guess</p>", false},
            {"pairs_normal", "diff_normal",
             "<h1>Medium</h1><p>Preview cards at start\nMedium number of cards</p>", true},
            {"pairs_hard", "diff_hard",
             "<h1>Hard</h1><p>No cards preview at the start\nMaximum cards to guess</p>", false}};
}

}  // namespace

PairGameDifficultySelect::PairGameDifficultySelect(Selected onDifficultySelected)
    : PairsMenu(entries(), utils::toInt32(125 * Engine::SCALE), std::move(onDifficultySelected),
                false) {
    setName("PairGameDifficultySelect");
}

}  // namespace hidden_objects::minigames::pairs
