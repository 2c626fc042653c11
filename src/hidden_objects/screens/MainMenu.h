#pragma once

#include <memory>

#include "hidden_objects/screens/PlaceholderScreen.h"
#include "hidden_objects/ui/buttons/TokensButton.h"

namespace hidden_objects::screens {

/// The main menu (stand-in): clears the back slot, draws the router's background and, with
/// coins in use, shows the coin-balance button that opens the coin status panel.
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

    /// Adds the coin status panel as the screen's top child.
    void showCoinsInfo();

protected:
    void onAdded() override;

private:
    std::shared_ptr<ui::buttons::TokensButton> coins_btn;
};

}  // namespace hidden_objects::screens
