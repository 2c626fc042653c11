#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// The difficulty chooser (stand-in).
class GameDifficulty : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.GameDifficulty";

    GameDifficulty();
    std::string className() const override { return CLASS_NAME; }

    /// Sends the chosen difficulty as "difficultySelected".
    void choose(const std::string& difficulty);
    /// The training entry: "playGame" with training.
    void training();
    void back();

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::screens
