#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// The level screen (stand-in).
class Game : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Game";

    Game();
    std::string className() const override { return CLASS_NAME; }

    /// Sends an analytics line for the level's state.
    void logGameState(const std::string& state);
    /// Stops the level before the router takes it off.
    void clean();

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::screens
