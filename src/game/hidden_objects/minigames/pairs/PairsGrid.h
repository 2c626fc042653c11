#pragma once

#include <cstdint>
#include <string>

namespace hidden_objects::minigames::pairs {

/// The deal of one memory round: the grid, the points a pair is worth and whether the cards
/// show face up first. Arcade rounds grow with the level; classic rounds follow the difficulty.
struct PairsGrid {
    int32_t numCols = 2;
    int32_t numRows = 3;
    int32_t scoreIncrement = 3;
    bool showAtStart = true;

    int32_t pairs() const { return numCols * numRows / 2; }
    /// Half the points of a pair, cut toward zero.
    int32_t missPenalty() const { return scoreIncrement / 2; }

    static PairsGrid forArcadeLevel(uint32_t level);
    /// An unknown difficulty deals as "pairs_normal".
    static PairsGrid forDifficulty(const std::string& difficulty);
    static PairsGrid forRound(uint32_t level, const std::string& difficulty, bool arcadeMode);
};

}  // namespace hidden_objects::minigames::pairs
