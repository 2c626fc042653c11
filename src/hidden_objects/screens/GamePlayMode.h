#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// The play-mode chooser (stand-in).
class GamePlayMode : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.GamePlayMode";

    GamePlayMode();
    std::string className() const override { return CLASS_NAME; }

    /// Sends the chosen mode as "gamePlayModeSelected".
    void choose(const std::string& mode);
    void back();

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::screens
