/*
 * Checks the random generator and the campaign path built from it. A game id gives a seed, the
 * seed fixes the draws, and the draws fix the legs, corners and level cells, so the tests can
 * compare whole layouts with known numbers. Player progress is then laid over the same path as
 * solid cells and one token position. A changed draw, or a changed order of draws, would move the
 * levels of an existing campaign.
 */
#include "game/hidden_objects/screens/map/MapData.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/hidden_objects/utils/Rndm.h"

using hidden_objects::screens::map::MapData;
using hidden_objects::screens::map::MapTile;
using hidden_objects::screens::map::TilePos;
using hidden_objects::utils::Rndm;

namespace {

// The seed of the neutral id "abc" (digest 900150983cd24fb0d6963f7d28e17f72).
constexpr uint32_t kAbcSeed = 148995954;

MapData generated(uint32_t seed, int32_t playerLevel, int32_t numLevels, bool walk = false) {
    MapData data(walk, Rndm(seed), playerLevel, numLevels);
    // The constructor only stores its input; the path, the level cells and the token exist after
    // this call.
    data.generateMap();
    return data;
}

std::vector<TilePos> solidCells(MapData& data) {
    std::vector<TilePos> solid;
    // Goes along the path, so the result is in walking order and its last cell is the furthest one
    // laid out.
    for (const auto& pos : data.path)
        if (data.getTile(pos)->isSolidPath)
            solid.push_back(pos);
    return solid;
}

std::vector<TilePos> tokenCells(MapData& data) {
    std::vector<TilePos> cells;
    // verTiles is the index of the last row, hence <=. Going further would change the map, since
    // getTile adds the rows it is asked for.
    for (int32_t y = 0; y <= data.verTiles; ++y)
        for (int32_t x = 0; x < MapData::horTiles; ++x)
            if (data.getTile({x, y})->isPlayerPos)
                cells.push_back({x, y});
    return cells;
}

}  // namespace

TEST(Rndm, TheSeedOfAGameIdAndItsFirstDraws) {
    EXPECT_EQ(MapData::seedFor("abc"), kAbcSeed);
    EXPECT_EQ(MapData::seedFor(""), MapData::seedFor(MapData::DEFAULT_GAME_ID));
    Rndm r(kAbcSeed);
    // Each state is the previous one times 16807, modulo 2^31 - 1, and the value is close to the
    // state divided by 2^31 - 1: 209066476 / 2147483647 is about 0.09735.
    const uint32_t states[] = {209066476, 497015640, 1777958297, 2057633321};
    const double values[] = {0.0973541646, 0.2314409430, 0.8279263499, 0.9581601817};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r.random(), values[i], 1e-10) << i;
        EXPECT_EQ(r.currentSeed(), states[i]) << i;
    }
    EXPECT_EQ(r.seed(), kAbcSeed);
    // Back at the start, the next four calls use the four values above. The upper bound is left
    // out: 8 + 0.95816 * 32 = 38.66 gives 38. bit(0.1) is 0 because 0.828 is not below 0.1.
    r.setSeed(kAbcSeed);
    EXPECT_EQ(r.integer(0, 2), 0);
    EXPECT_EQ(r.integer(5, 14), 7);
    EXPECT_EQ(r.bit(0.1), 0);
    EXPECT_EQ(r.integer(8, 40), 38);
}

TEST(Rndm, AZeroSeedDrawsTheSmallestValueForEver) {
    // Zero times the multiplier stays zero, so the state never changes and every draw gives its
    // lowest result.
    Rndm r(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(r.random(), 2.33e-10);
        EXPECT_EQ(r.integer(5, 14), 5);
        EXPECT_EQ(r.bit(0.1), 1);
        EXPECT_TRUE(r.boolean());
        EXPECT_EQ(r.sign(), 1);
    }
    EXPECT_EQ(r.currentSeed(), 0u);
}

TEST(MapData, TheLegsCornersAndLevelCellsOfAFixedSeed) {
    struct Case {
        uint32_t seed;
        std::vector<TilePos> levels;  // the first level cells, in order
        std::vector<std::pair<TilePos, int32_t>> shapes;
    };
    // With the first seed the path runs from column 6 to 18, goes down 7 rows to 13, then right 38
    // columns to 56; 7 and 38 are also what the second and fourth draws give in the Rndm test.
    // Levels come every 4 columns but not on a corner, so 14 is followed by 22 and not 18.
    const Case cases[] = {
        {kAbcSeed,
         {{6, 6},
          {10, 6},
          {14, 6},
          {22, 13},
          {26, 13},
          {30, 13},
          {34, 13},
          {38, 13},
          {42, 13},
          {46, 13}},
         {{{17, 6}, MapTile::SUBTYPE_PATH_HOR},
          {{18, 6}, MapTile::SUBTYPE_PATH_CRD},
          {{18, 12}, MapTile::SUBTYPE_PATH_VER},
          {{18, 13}, MapTile::SUBTYPE_PATH_CDR},
          {{55, 13}, MapTile::SUBTYPE_PATH_HOR},
          {{56, 13}, MapTile::SUBTYPE_PATH_CRD}}},
        // A zero seed: legs of 12, 5 and the longest, so the path sweeps from edge to edge.
        {0,
         {{6, 6}, {10, 6}, {14, 6}, {22, 11}, {26, 11}},
         {{{18, 6}, MapTile::SUBTYPE_PATH_CRD},
          {{18, 11}, MapTile::SUBTYPE_PATH_CDR},
          {{58, 11}, MapTile::SUBTYPE_PATH_CRD},
          {{58, 16}, MapTile::SUBTYPE_PATH_CDL},
          {{3, 16}, MapTile::SUBTYPE_PATH_HOR},
          {{2, 16}, MapTile::SUBTYPE_PATH_CLD},
          {{2, 21}, MapTile::SUBTYPE_PATH_CDR}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        MapData data = generated(c.seed, 0, 40);
        ASSERT_GE(data.levelPositions.size(), c.levels.size());
        for (size_t i = 0; i < c.levels.size(); ++i) {
            EXPECT_EQ(data.levelPositions[i], c.levels[i]) << "level " << i;
            MapTile* tile = data.getTile(c.levels[i]);
            EXPECT_EQ(tile->type, MapTile::TYPE_LEVEL);
            EXPECT_EQ(tile->level, int32_t(i));
        }
        for (const auto& [pos, subType] : c.shapes) {
            EXPECT_EQ(data.getTile(pos)->subType, subType) << pos.x << "," << pos.y;
            EXPECT_EQ(data.getTile(pos)->type, MapTile::TYPE_PATH) << pos.x << "," << pos.y;
        }
        EXPECT_EQ(data.levelPositions.size(), 40u);
        EXPECT_EQ(data.path.front(), (TilePos{6, 6}));
        // The path stops at the last level, with no cells left over behind it.
        EXPECT_EQ(data.path.back(), data.levelPositions.back());
        // Finding each cell at its own index also shows that the path never crosses itself.
        for (size_t i = 0; i < data.path.size(); ++i)
            ASSERT_EQ(data.findPos(data.path[i]), int32_t(i));
        for (const auto& pos : data.path)
            EXPECT_TRUE(pos.x >= 2 && pos.x <= 58) << pos.x;
    }
    // The zero seed's leftward leg holds levels on columns that are multiples of 4.
    MapData zero = generated(0, 0, 40);
    // Levels 0 to 2 lie on the first leg and 3 to 11 on columns 22 to 54. Level 12 then starts the
    // way back at column 56, and 13 steps of 4 lead to level 25 at column 4.
    EXPECT_EQ(zero.levelPositions[12], (TilePos{56, 16}));
    EXPECT_EQ(zero.levelPositions[25], (TilePos{4, 16}));
}

TEST(MapData, TheLastRowIsTwoBelowTheLastLevel) {
    // The tenth level is at row 13, as listed above, so the last row is 15.
    EXPECT_EQ(generated(kAbcSeed, 0, 10).verTiles, 15);
    MapData fresh(false, Rndm(kAbcSeed), 0, 10);
    EXPECT_EQ(fresh.verTiles, -1);
    // Asking for a cell below the grid creates the rows down to it, so row 4 becomes the last. A
    // column outside the grid or a negative row gives null instead.
    ASSERT_NE(fresh.getTile({3, 4}), nullptr);
    EXPECT_EQ(fresh.verTiles, 4);
    EXPECT_EQ(fresh.getTile({2, 3})->pos, (TilePos{2, 3}));
    EXPECT_EQ(fresh.getTile({60, 0}), nullptr);
    EXPECT_EQ(fresh.getTile({-1, 0}), nullptr);
    EXPECT_EQ(fresh.getTile({0, -1}), nullptr);
    EXPECT_EQ(fresh.findPos({3, 4}), -1);
}

TEST(MapData, ProgressChangesOnlySolidCellsAndTheToken) {
    MapData start = generated(kAbcSeed, 0, 30);
    MapData later = generated(kAbcSeed, 20, 30);
    // Progress must not use up any draws, or the levels would move as the player advances.
    EXPECT_EQ(start.path, later.path);
    EXPECT_EQ(start.levelPositions, later.levelPositions);

    // Level 0 without a walk: the start cell alone is solid; the token stands off the path.
    EXPECT_EQ(solidCells(start), (std::vector<TilePos>{{6, 6}}));
    EXPECT_EQ(tokenCells(start), (std::vector<TilePos>{{5, 6}}));
    EXPECT_EQ(start.findPos({5, 6}), -1);

    // Walking to level 3: laid out up to level 2, the token before it.
    MapData walk = generated(kAbcSeed, 3, 30, true);
    auto solid = solidCells(walk);
    ASSERT_FALSE(solid.empty());
    EXPECT_EQ(solid.back(), (TilePos{14, 6}));
    // Solid cells form one unbroken run from the start, so their number is the last one's index
    // plus one.
    EXPECT_EQ(solid.size(), size_t(walk.findPos({14, 6}) + 1));
    EXPECT_EQ(tokenCells(walk), (std::vector<TilePos>{{13, 6}}));

    // A walk to level 0 lays nothing out and places no token.
    MapData none = generated(kAbcSeed, 0, 30, true);
    EXPECT_TRUE(solidCells(none).empty());
    EXPECT_TRUE(tokenCells(none).empty());
}

TEST(MapData, TheShippedCampaignFitsTheGrid) {
    MapData data = generated(MapData::seedFor(MapData::DEFAULT_GAME_ID), 199, 200);
    ASSERT_EQ(data.levelPositions.size(), 200u);
    for (size_t i = 1; i < data.path.size(); ++i) {
        const TilePos a = data.path[i - 1], b = data.path[i];
        // Neighbours differ by one step in one direction, so the token can walk the path cell by
        // cell without a jump.
        EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1) << i;
        EXPECT_GE(b.y, a.y) << "the path never goes up";
    }
    EXPECT_EQ(data.verTiles, data.levelPositions.back().y + 2);
}
