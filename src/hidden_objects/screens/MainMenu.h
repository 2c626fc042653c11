#pragma once

#include <memory>

#include "hidden_objects/screens/PlaceholderScreen.h"
#include "hidden_objects/ui/buttondrawer/ButtonDrawer.h"

namespace hidden_objects::screens {

/// The main menu (stand-in): clears the back slot, draws the router's background and shows the
/// drawer of sound, music and link buttons at the bottom edge.
class MainMenu : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.MainMenu";

    MainMenu();
    std::string className() const override { return CLASS_NAME; }

    /// The campaign entry: map mode on, then "playGame" (not training).
    void campaign();
    /// The free-play entry: map mode off, then "playGame" (not training).
    void freePlay();
    /// Opens a page: "minigames" and "slots" come back to the main menu.
    void openPage(const std::string& pageID);

protected:
    void onAdded() override;
    void onRemoved() override;

private:
    void addSoundPanel();

    std::shared_ptr<ui::buttondrawer::ButtonDrawer> soundPanel;
};

}  // namespace hidden_objects::screens
