#pragma once

#include "game/hidden_objects/screens/ChooserScreen.h"

namespace hidden_objects::screens {

/// The play-mode chooser of free play: targets by picture, silhouette, word or at random.
class GamePlayMode : public ChooserScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.GamePlayMode";
    static constexpr const char* GAME_PLAY_MODE_SELECTED = "gamePlayModeSelected";
    static constexpr double MENU_HEIGHT_FACTOR = 0.66;
    static constexpr double BAND_TOP = 0.3;

    GamePlayMode();
    std::string className() const override { return CLASS_NAME; }

    /// Sends the chosen mode as "gamePlayModeSelected".
    void choose(const std::string& mode);
    void back();

protected:
    std::vector<ChooserEntry> entries() const override;
    ChooserUnlock unlockSpec() const override;
    void act(const std::string& id) override;
    void recordUnlock(const std::string& id) override;
};

}  // namespace hidden_objects::screens
