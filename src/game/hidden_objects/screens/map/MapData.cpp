/*
 * Lays out a winding path by walking a cursor over a grid, one cell at a time. generateMap repeats
 * three steps: handleCell writes the cell under the cursor and may make it a level, move advances,
 * and startLeg picks a new direction and length once the leg is used up. All of them share the
 * cursor and the leg counters. The order of the random draws is part of the layout, so an added or
 * swapped draw changes the map that a seed gives.
 */
#include "game/hidden_objects/screens/map/MapData.h"

#include <algorithm>

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "platform/media/Md5.h"

namespace hidden_objects::screens::map {

namespace {

constexpr int32_t kSeedDigits = 7;
// This works out to column 6, row 6. Column 6 passes the level test of a rightward leg, so level 0
// sits on the start cell itself.
constexpr TilePos kStart{MapData::spaceBetweenLevels * 3 / 2, 2 + MapData::levelThumbTileHeight};
constexpr int32_t kFirstLegCells = 12;
constexpr int32_t kFirstLegStep = 4;
// Large enough that the start cell may hold a level.
constexpr int32_t kStartDistance = 100;
constexpr int32_t kDownLegMin = 5;
constexpr int32_t kDownLegEnd = 14;
// Eight steps leave six cells after the corner and its neighbour, enough to meet a level column,
// which comes every four. Each side leg therefore places a level, and the loop in generateMap
// ends.
constexpr int32_t kSideLegMin = 8;
constexpr double kLongestLegChance = 0.1;
constexpr int32_t kTurnColumn = 30;
constexpr int32_t kLeftmostColumn = 2;
constexpr int32_t kRightmostColumn = 58;
constexpr int32_t kRowsBelowLastLevel = 2;

std::string gameIdOfThisGame() {
    return Engine::inst ? Engine::inst->gameID : std::string();
}

}  // namespace

uint32_t MapData::seedFor(const std::string& gameID) {
    const std::string digest =
        platform::media::md5Hex(gameID.empty() ? std::string(DEFAULT_GAME_ID) : gameID);
    // Seven hexadecimal digits are 28 bits, so the value fits the 32-bit seed.
    return uint32_t(std::stoul(digest.substr(digest.size() - kSeedDigits), nullptr, 16));
}

MapData::MapData(bool walkFlag)
    : MapData(walkFlag, utils::Rndm(seedFor(gameIdOfThisGame())),
              LocalStorage::getInstance(Root::GAME_ID).playerMapLevel, Root::numAutoLevels) {}

// Player level 0 with the walk flag gives -1, and then no cell is solid or marked for the token.
MapData::MapData(bool walkFlag, utils::Rndm random, int32_t playerMapLevel, int32_t numLevels)
    : random_(random), playerLevel_(playerMapLevel - (walkFlag ? 1 : 0)), numLevels_(numLevels) {
    utils::qmtrace("Seed used for map: " + std::to_string(random_.seed()));
}

MapTile* MapData::getTile(TilePos pos) {
    if (pos.x < 0 || pos.x >= horTiles || pos.y < 0)
        return nullptr;
    // Rows are only appended, so a cell keeps its index, but growth can move the cells in memory
    // and invalidate pointers from earlier calls.
    while (verTiles < pos.y) {
        ++verTiles;
        for (int32_t x = 0; x < horTiles; ++x)
            tiles_.emplace_back(TilePos{x, verTiles});
    }
    return &tiles_[size_t(pos.y) * horTiles + size_t(pos.x)];
}

int32_t MapData::findPos(TilePos pos) const {
    auto it = std::find(path.begin(), path.end(), pos);
    return it == path.end() ? -1 : int32_t(it - path.begin());
}

void MapData::generateMap() {
    at_ = kStart;
    direction_ = Direction::Right;
    previous_ = Direction::Right;
    remaining_ = kFirstLegCells + kFirstLegStep * random_.integer(0, 2);
    moved_ = kStartDistance;
    placed_ = 0;
    while (placed_ < numLevels_) {
        handleCell();
        move();
        if (remaining_ == 0)
            startLeg();
    }
    getTile({0, at_.y + kRowsBelowLastLevel});
}

void MapData::handleCell() {
    MapTile& tile = *getTile(at_);
    tile.type = MapTile::TYPE_PATH;
    if (previous_ != direction_) {
        if (direction_ == Direction::Down)
            tile.subType = previous_ == Direction::Right ? MapTile::SUBTYPE_PATH_CRD
                                                         : MapTile::SUBTYPE_PATH_CLD;
        else
            tile.subType = direction_ == Direction::Right ? MapTile::SUBTYPE_PATH_CDR
                                                          : MapTile::SUBTYPE_PATH_CDL;
        previous_ = direction_;
    } else {
        tile.subType =
            direction_ == Direction::Down ? MapTile::SUBTYPE_PATH_VER : MapTile::SUBTYPE_PATH_HOR;
    }
    // A level on this cell is not counted in placed_ yet, so the player's level cell is the last
    // solid one: at player level 0 the start is solid and the next cell, with placed_ at 1, is
    // dotted.
    tile.isSolidPath = placed_ <= playerLevel_;
    // Going right, levels fall on columns 6, 10, 14 and so on; going left, on multiples of 4. The
    // moved_ test keeps the corner and the cell after it free.
    const bool onLevelColumn = (direction_ == Direction::Right &&
                                (at_.x - levelThumbTileWidth) % spaceBetweenLevels == 0) ||
                               (direction_ == Direction::Left && at_.x % spaceBetweenLevels == 0);
    if (onLevelColumn && moved_ >= levelThumbTileWidth)
        placeLevel(tile);
    path.push_back(at_);
}

void MapData::placeLevel(MapTile& tile) {
    tile.type = MapTile::TYPE_LEVEL;
    tile.level = placed_;
    const TilePos pos = tile.pos;
    if (placed_ == playerLevel_) {
        // The token waits one step before the level; getTile may move the cells, so the
        // level cell is not touched after it.
        const int32_t back = direction_ == Direction::Right ? -1 : 1;
        if (MapTile* before = getTile({pos.x + back, pos.y}))
            before->isPlayerPos = true;
    }
    ++placed_;
    levelPositions.push_back(pos);
}

void MapData::move() {
    switch (direction_) {
        case Direction::Left:
            --at_.x;
            break;
        case Direction::Right:
            ++at_.x;
            break;
        case Direction::Down:
            ++at_.y;
            break;
    }
    --remaining_;
    ++moved_;
}

void MapData::startLeg() {
    previous_ = direction_;
    if (direction_ != Direction::Down) {
        direction_ = Direction::Down;
        remaining_ = random_.integer(kDownLegMin, kDownLegEnd);
    } else {
        direction_ = at_.x < kTurnColumn ? Direction::Right : Direction::Left;
        // From column 18 this is 40 steps, ending on column 58. Turning at column 30 keeps it at
        // 28 or more, above the shortest side leg.
        const int32_t longest =
            direction_ == Direction::Right ? kRightmostColumn - at_.x : at_.x - kLeftmostColumn;
        remaining_ =
            random_.bit(kLongestLegChance) == 1 ? longest : random_.integer(kSideLegMin, longest);
    }
    moved_ = 0;
}

}  // namespace hidden_objects::screens::map
