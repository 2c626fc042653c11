#pragma once

namespace hidden_objects {

/// The game's engine: screen metrics and start-up. For now it only carries the coin-economy
/// switch read from the configuration.
class Engine {
public:
    /// True when the configuration's "lock_mode" is "virtual_currency": coins, prices and
    /// counted hints are on.
    static inline bool isFreeGame = false;
};

}  // namespace hidden_objects
