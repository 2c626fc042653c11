/*
 * Turns a level or a difficulty into the deal of one round. forRound picks the source: arcade
 * rounds read a row of kArcade by level, while classic rounds go by the difficulty string and
 * ignore the level.
 */
#include "game/hidden_objects/minigames/pairs/PairsGrid.h"

#include <array>

namespace hidden_objects::minigames::pairs {

namespace {

// Level 8 deals more cards than level 9: the rows are kept as the game has always had them.
constexpr std::array<PairsGrid, 13> kArcade{{{2, 3, 3, true},
                                             {2, 4, 5, true},
                                             {3, 4, 10, true},
                                             {4, 4, 15, true},
                                             {3, 6, 20, true},
                                             {4, 5, 25, true},
                                             {4, 6, 30, true},
                                             {5, 6, 35, true},
                                             {5, 8, 40, true},
                                             {6, 6, 45, true},
                                             {6, 7, 50, true},
                                             {6, 8, 55, true},
                                             {6, 8, 60, true}}};

}  // namespace

// Levels count from 0, and one past the table takes its last row: level 20 deals as level 12, 6 by
// 8 with 24 pairs.
PairsGrid PairsGrid::forArcadeLevel(uint32_t level) {
    return kArcade[level < kArcade.size() ? level : kArcade.size() - 1];
}

PairsGrid PairsGrid::forDifficulty(const std::string& difficulty) {
    if (difficulty == "pairs_easy")
        return {3, 4, 10, true};
    if (difficulty == "pairs_hard")
        return {5, 6, 50, false};
    // The normal deal is also the fallback: 4 by 5 gives 10 pairs at 25 points, and a miss costs
    // 12.
    return {4, 5, 25, true};
}

PairsGrid PairsGrid::forRound(uint32_t level, const std::string& difficulty, bool arcadeMode) {
    return arcadeMode ? forArcadeLevel(level) : forDifficulty(difficulty);
}

}  // namespace hidden_objects::minigames::pairs
