#pragma once

#include "game/hidden_objects/minigames/pairs/PairsMenu.h"

namespace hidden_objects::minigames::pairs {

/// The memory game's first menu: Arcade (levels of growing grids) or Classic (a difficulty).
class PairGamePlayModeSelect : public PairsMenu {
public:
    static constexpr const char* CLASS_NAME =
        "hidden_objects.minigames.pairs.PairGamePlayModeSelect";

    explicit PairGamePlayModeSelect(Selected onPlayModeSelected);
    std::string className() const override { return CLASS_NAME; }
};

}  // namespace hidden_objects::minigames::pairs
