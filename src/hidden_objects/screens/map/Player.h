#pragma once

#include <cstdint>

namespace hidden_objects::screens::map {

/// The player's token on the campaign map. For now it carries the number of avatars.
class Player {
public:
    static constexpr int32_t NUM_AVATARS = 12;
};

}  // namespace hidden_objects::screens::map
