#pragma once

#include <functional>
#include <memory>

#include "hidden_objects/screens/PlaceholderOverlay.h"

namespace hidden_objects::minigames {

class IMiniGame;

/// The host of the chosen mini-game (stand-in): it builds the match-3 game when that is the
/// chosen one, and otherwise shows its name. Its close leaves whichever game it holds now.
class MiniGameWrapper : public hidden_objects::screens::PlaceholderOverlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.MiniGameWrapper";

    MiniGameWrapper();
    std::string className() const override { return CLASS_NAME; }

    /// Ends the mini-game, empties the back slot and opens the mini-games menu.
    void close() override;
    /// The game shown now (after "Play Again", the new one), or null.
    IMiniGame* game() const;

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::minigames
