#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/hidden_objects/screens/map/MapTile.h"
#include "game/hidden_objects/utils/Rndm.h"

namespace hidden_objects::screens::map {

/// The campaign map's layout: one winding path on a grid 60 cells wide, from the start cell
/// to the cell of the last level, with a level cell for every campaign level. It is not
/// stored: it comes from a seed made of the game id, so one game shows one map everywhere,
/// and the player's progress only decides which cells are solid and where the token stands.
class MapData {
public:
    static constexpr int32_t horTiles = 60;
    static constexpr int32_t levelThumbTileWidth = 2;
    static constexpr int32_t levelThumbTileHeight = 4;
    /// Columns between two level cells of one leg; even, so that legs of both ways fit.
    static constexpr int32_t spaceBetweenLevels = 2 * levelThumbTileWidth;
    /// Taken in place of an absent or empty game id.
    static constexpr const char* DEFAULT_GAME_ID = "VelktesterGame";

    /// The map of this game for the saved player position and campaign length. walkFlag: the
    /// screen is about to walk the token to a newly reached level, so the path is laid out
    /// one level back.
    explicit MapData(bool walkFlag);
    /// The same with every input given; random is the layout's only source of choices.
    MapData(bool walkFlag, utils::Rndm random, int32_t playerMapLevel, int32_t numLevels);

    /// The seed of a game id: the last seven hexadecimal digits of its MD5 digest.
    static uint32_t seedFor(const std::string& gameID);

    /// Lays out the whole path; called once.
    void generateMap();
    /// The cell at a position, adding rows up to its row first; null off the grid.
    MapTile* getTile(TilePos pos);
    /// The path index of a position, or -1 off the path.
    int32_t findPos(TilePos pos) const;

    /// Every path cell from the start to the last level cell, in walking order.
    std::vector<TilePos> path;
    /// Entry i is the cell of campaign level i.
    std::vector<TilePos> levelPositions;
    /// The index of the last row (-1 while there are none).
    int32_t verTiles = -1;

private:
    enum class Direction { Left, Right, Down };

    void handleCell();
    void placeLevel(MapTile& tile);
    void move();
    void startLeg();

    utils::Rndm random_;
    int32_t playerLevel_;
    int32_t numLevels_;
    std::vector<MapTile> tiles_;
    TilePos at_;
    Direction direction_ = Direction::Right;
    Direction previous_ = Direction::Right;
    int32_t remaining_ = 0;
    int32_t moved_ = 0;
    int32_t placed_ = 0;
};

}  // namespace hidden_objects::screens::map
