#pragma once

#include <cstdint>
#include <string>

#include "platform/value/Value.h"

namespace hidden_objects::vo {

/// One campaign level record: how the level is played and the player's progress on it.
/// Saved as a typed record under CLASS_ALIAS.
class LevelVO {
public:
    static constexpr const char* CLASS_ALIAS = "com.tembrik.hidden_objects.vo.LevelVO";
    static constexpr const char* LOCKED = "locked";
    static constexpr const char* LOCKED_UNPLAYED = "lockedUnplayed";
    static constexpr const char* UNLOCKED_PLAYED = "unlockedPlayed";
    static constexpr const char* CAN_BE_UNLOCKED = "canBeUnlocked";

    LevelVO(uint32_t idx, std::string playmode, std::string difficulty);

    /// A record made from a stored object of any shape; a missing property copies as
    /// 0, false or the empty text.
    static LevelVO obj2VO(const platform::value::Value& obj);
    /// The typed record written to the save store.
    platform::value::Value toValue() const;

    uint32_t idx;
    std::string playmode;
    std::string difficulty;
    uint32_t highScore = 0;
    uint32_t score = 0;
    bool played = false;
    bool locked = true;
    uint32_t stars = 0;
    uint32_t highStars = 0;
    bool canBeUnlocked = false;
    bool canPlayAgain = true;
};

}  // namespace hidden_objects::vo
