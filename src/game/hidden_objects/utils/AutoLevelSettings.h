#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hidden_objects::utils {

/// The fixed campaign table: one play mode and one difficulty per level index.
class AutoLevelSettings {
public:
    /// The play mode of each level index; empty until built.
    static inline std::vector<std::string> modes_arr;
    static inline std::vector<std::string> difficulty_arr;

    /// Builds the table once and sets the router's campaign length to its size.
    static void initialise();

private:
    /// Throws std::invalid_argument for a code outside its range.
    static void addLevelSetting(int difficultyCode, int modeCode);
};

}  // namespace hidden_objects::utils
