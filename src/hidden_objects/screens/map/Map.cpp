/*
 * Shows the campaign's levels as choices and reports a pick, or the wish for the main menu, as
 * bubbling events.
 */
#include "hidden_objects/screens/map/Map.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens::map {

namespace {
constexpr int kLevelsOffered = 4;
}

Map::Map() : PlaceholderScreen("Map") {
    for (int i = 0; i < kLevelsOffered; ++i)
        addChoice("level" + std::to_string(i), "Level " + std::to_string(i + 1),
                  [this, i] { select(i); });
}

void Map::select(int index) {
    // The index counts from 0, so "Level 3" sends 2.
    send("gameLevelSelected", int32_t(index));
}

void Map::menu() {
    send("mainMenu");
}

}  // namespace hidden_objects::screens::map
