#pragma once

#include "game/hidden_objects/minigames/pairs/PairsMenu.h"

namespace hidden_objects::minigames::pairs {

/// The memory game's classic difficulties: easy, medium and hard.
class PairGameDifficultySelect : public PairsMenu {
public:
    static constexpr const char* CLASS_NAME =
        "hidden_objects.minigames.pairs.PairGameDifficultySelect";

    explicit PairGameDifficultySelect(Selected onDifficultySelected);
    std::string className() const override { return CLASS_NAME; }
};

}  // namespace hidden_objects::minigames::pairs
