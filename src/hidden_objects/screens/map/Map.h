#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens::map {

/// The campaign map (stand-in).
class Map : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.map.Map";

    Map();
    std::string className() const override { return CLASS_NAME; }

    /// The next map shows the player walking to their level.
    static inline bool useShowPlayerProgress = false;
    /// The next map restores the position the last one was left at.
    static inline bool useStoredPos = false;

    /// Sends a tapped level as "gameLevelSelected".
    void select(int index);
    /// The menu action: "mainMenu".
    void menu();
};

}  // namespace hidden_objects::screens::map
