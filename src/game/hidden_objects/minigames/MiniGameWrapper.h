#pragma once

#include <string>

#include "game/hidden_objects/overlays/Overlay.h"

namespace hidden_objects::minigames {

class IMiniGame;

/// The page of the chosen mini-game: it builds the game named by the chooser's choice and
/// holds it as its child, drawing nothing of its own. Its close is the back key's action
/// until the game installs its own, and leaves for the chooser.
class MiniGameWrapper : public overlays::Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.MiniGameWrapper";

    MiniGameWrapper();
    std::string className() const override { return CLASS_NAME; }

    /// Ends the game, releases it, empties the back-key slot and opens the chooser.
    void close() override;
    /// The game shown now (after a match-3 "Play Again", the new one), or null.
    IMiniGame* game() const;
};

}  // namespace hidden_objects::minigames
