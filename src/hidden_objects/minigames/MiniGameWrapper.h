#pragma once

#include "hidden_objects/screens/PlaceholderOverlay.h"

namespace hidden_objects::minigames {

/// The host of the chosen mini-game (stand-in, on the overlay base).
class MiniGameWrapper : public hidden_objects::screens::PlaceholderOverlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.MiniGameWrapper";

    MiniGameWrapper();
    std::string className() const override { return CLASS_NAME; }

    /// Ends the mini-game, empties the back slot and opens the mini-games menu.
    void close() override;
};

}  // namespace hidden_objects::minigames
