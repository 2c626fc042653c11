#pragma once

#include "hidden_objects/screens/PlaceholderOverlay.h"

namespace hidden_objects::screens {

/// The mini-games menu (stand-in, on the overlay base).
class MiniGames : public hidden_objects::screens::PlaceholderOverlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.MiniGames";

    /// The game the mini-game host builds: "pairs" or "match3".
    static inline std::string SELECTED_GAME = "pairs";

    MiniGames();
    std::string className() const override { return CLASS_NAME; }

    /// Its back action, also the back key's: no interstitial next, then the page the detour began
    /// at.
    void close() override;

private:
    void openGame(const std::string& game);
};

}  // namespace hidden_objects::screens
