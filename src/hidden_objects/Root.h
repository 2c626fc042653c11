#pragma once

#include <cstdint>

namespace hidden_objects {

/// The game's screen router and the holder of the global game state. For now it carries
/// the statics that the save store and the campaign table use.
class Root {
public:
    /// The name of the game's save store.
    static constexpr const char* GAME_ID = "moss_lantern";
    /// The number of campaign levels.
    static inline int32_t numAutoLevels = 0;
};

}  // namespace hidden_objects
