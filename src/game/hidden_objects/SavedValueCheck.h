#pragma once

#include <string>
#include <vector>

#include "platform/storage/LocalStore.h"

namespace hidden_objects {

/// The highest level index a save may hold; far above any campaign.
inline constexpr int32_t kMaxSavedLevelIndex = 1000000;

/// Checks the save store's values the game reads against their types and ranges. A number
/// saved as numeric text becomes that number; any other value the game cannot use is logged
/// once with its key and removed from the store (in memory), so that its field takes its
/// default. Gives the keys removed.
std::vector<std::string> checkSavedValues(platform::storage::LocalStore& store);

}  // namespace hidden_objects
