#include "hidden_objects/screens/map/Map.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens::map {

Map::Map() : PlaceholderScreen("Map") {}

void Map::select(int index) {
    send("gameLevelSelected", int32_t(index));
}

void Map::menu() {
    send("mainMenu");
}

}  // namespace hidden_objects::screens::map
