#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// The free-play level list (stand-in).
class LevelSelect : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.LevelSelect";

    LevelSelect();
    std::string className() const override { return CLASS_NAME; }

    /// Sends a playable level as "gameLevelSelected".
    void select(int index);
    void back();

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::screens
