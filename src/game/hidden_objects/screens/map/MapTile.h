#pragma once

#include <cstdint>

namespace hidden_objects::screens::map {

/// A cell of the map grid by column (x) and row (y).
struct TilePos {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TilePos&) const = default;
};

/// One cell of the campaign map's grid.
struct MapTile {
    static constexpr int32_t TYPE_EMPTY = 0;
    static constexpr int32_t TYPE_BONUS = 1;
    static constexpr int32_t TYPE_PATH = 2;
    static constexpr int32_t TYPE_LEVEL = 3;

    static constexpr int32_t SUBTYPE_NONE = 0;
    static constexpr int32_t SUBTYPE_PATH_HOR = 1;
    static constexpr int32_t SUBTYPE_PATH_VER = 2;
    /// Corners, named by the way in and the way out: left then down, right then down,
    /// down then right, down then left.
    static constexpr int32_t SUBTYPE_PATH_CLD = 3;
    static constexpr int32_t SUBTYPE_PATH_CRD = 4;
    static constexpr int32_t SUBTYPE_PATH_CDR = 5;
    static constexpr int32_t SUBTYPE_PATH_CDL = 6;
    static constexpr int32_t SUBTYPE_BONUS_MATCH3 = 7;
    static constexpr int32_t SUBTYPE_BONUS_PAIRS = 8;

    explicit MapTile(TilePos position) : pos(position) {}

    bool isPlayerPos = false;
    int32_t type = TYPE_EMPTY;
    int32_t subType = SUBTYPE_NONE;
    /// Drawn solid (reached) rather than dotted.
    bool isSolidPath = false;
    /// The campaign level a level cell holds.
    int32_t level = -1;
    TilePos pos;
};

}  // namespace hidden_objects::screens::map
