#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// The level screen (stand-in).
class Game : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Game";

    Game();
    std::string className() const override { return CLASS_NAME; }

    /// Sends the analytics line of the level's state: the state, the level number counted
    /// from 1, then "training" or the difficulty and the play mode.
    void logGameState(const std::string& state);
    /// Stops the level before the router takes it off.
    void clean();

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::screens
