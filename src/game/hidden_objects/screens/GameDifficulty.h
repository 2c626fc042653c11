#pragma once

#include "game/hidden_objects/screens/ChooserScreen.h"

namespace hidden_objects::screens {

/// The difficulty chooser of free play: Casual, Normal, Challenging and Practice Mode.
class GameDifficulty : public ChooserScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.GameDifficulty";
    static constexpr const char* DIFFICULTY_SELECTED = "difficultySelected";
    static constexpr double MENU_HEIGHT_FACTOR = 0.75;
    static constexpr double BAND_TOP = 0.23;

    GameDifficulty();
    std::string className() const override { return CLASS_NAME; }

    /// Sends the chosen difficulty as "difficultySelected".
    void choose(const std::string& difficulty);
    /// The training entry: "playGame" with training.
    void training();
    void back();

protected:
    std::vector<ChooserEntry> entries() const override;
    ChooserUnlock unlockSpec() const override;
    void act(const std::string& id) override;
    void recordUnlock(const std::string& id) override;
};

}  // namespace hidden_objects::screens
