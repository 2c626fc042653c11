/*
 * Expands a compact table of two-digit codes into two parallel lists of names, one for difficulty
 * and one for play mode, held as static members of AutoLevelSettings. initialise walks the rows in
 * order and passes each pair of digits to addLevelSetting, which checks them and appends one entry
 * to both lists. The lists are empty until initialise has run, so it must come before any lookup
 * by level index.
 */
#include "game/hidden_objects/utils/AutoLevelSettings.h"

#include <array>
#include <stdexcept>

#include "game/hidden_objects/Root.h"

namespace hidden_objects::utils {

namespace {
// Twenty levels a row; each level is the difficulty code then the mode code.
constexpr std::array<const char*, 10> kTable{
    "00 00 00 04 00 10 00 10 00 00 10 04 20 00 20 00 10 20 00 02",
    "04 20 01 00 10 03 10 03 00 04 20 10 03 10 02 20 01 04 10 10",
    "00 13 03 20 04 00 13 10 20 13 00 04 03 20 11 10 03 00 13 00",
    "12 04 11 10 20 03 20 13 04 20 02 01 03 10 04 23 10 03 00 20",
    "04 13 20 13 00 01 03 02 10 20 23 04 13 22 13 20 04 13 11 23",
    "00 12 03 20 11 10 04 23 13 00 12 03 11 20 23 03 04 13 11 20",
    "02 11 03 10 04 23 10 03 10 23 01 13 04 13 21 23 03 22 10 22",
    "23 04 13 22 13 20 00 13 11 23 12 04 03 20 11 10 03 01 13 00",
    "12 04 11 13 20 03 20 13 20 04 02 21 03 10 03 23 10 23 03 20",
    "04 13 20 13 01 21 23 02 11 20 23 04 13 22 13 20 21 13 11 23",
};

// The position in each array is the code used in the table, so reordering the names changes
// existing levels: "23" reads as hard and random.
constexpr std::array<const char*, 3> kDifficulties{"easy", "normal", "hard"};
constexpr std::array<const char*, 5> kModes{"normal", "text", "silhouette", "random", "bonus"};
}  // namespace

void AutoLevelSettings::initialise() {
    // A later call must not append the table again, so a filled list skips the build.
    if (modes_arr.empty()) {
        for (const char* row : kTable) {
            std::string codes(row);
            // A level takes three characters, two digits and a space; the last pair has no space
            // after it, which the bound allows for.
            for (size_t i = 0; i + 1 < codes.size(); i += 3)
                addLevelSetting(codes[i] - '0', codes[i + 1] - '0');
        }
    }
    Root::numAutoLevels = static_cast<int32_t>(modes_arr.size());
}

void AutoLevelSettings::addLevelSetting(int difficultyCode, int modeCode) {
    // The level number in the error texts counts from 1, while the lists are indexed from 0.
    auto level = std::to_string(modes_arr.size() + 1);
    if (difficultyCode < 0 || difficultyCode >= static_cast<int>(kDifficulties.size()))
        throw std::invalid_argument("Invalid difficulty value " + std::to_string(difficultyCode) +
                                    " on level " + level);
    if (modeCode < 0 || modeCode >= static_cast<int>(kModes.size()))
        throw std::invalid_argument("Invalid mode value " + std::to_string(modeCode) +
                                    " on level " + level);
    // Both codes are checked before either list grows, so a rejected level leaves the lists
    // equally long.
    difficulty_arr.emplace_back(kDifficulties[difficultyCode]);
    modes_arr.emplace_back(kModes[modeCode]);
}

}  // namespace hidden_objects::utils
