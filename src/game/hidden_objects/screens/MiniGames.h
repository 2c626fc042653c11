#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/ui/buttons/MainMenuButton.h"

namespace hidden_objects::screens {

/// The mini-game chooser: a button for each game switched on in the configuration, in the
/// file's order. A choice opens the mini-game host with that game; the close button and the
/// back key return to the page the detour began at.
class MiniGames : public overlays::Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.MiniGames";
    static constexpr const char* GAME_PAIRS = "pairs";
    static constexpr const char* GAME_MATCH3 = "match3";

    /// The game the mini-game host builds: "pairs" or "match3"; kept for the whole run.
    static inline std::string SELECTED_GAME = GAME_PAIRS;

    MiniGames();
    std::string className() const override { return CLASS_NAME; }

    /// No interstitial next, then the page the detour began at, after the exit.
    void close() override;

    /// The game buttons, top to bottom.
    const std::vector<std::shared_ptr<ui::buttons::MainMenuButton>>& buttons() const {
        return buttons_;
    }

protected:
    void createContent() override;
    void onReverseAnimComplete() override;

private:
    void addGameButton(const std::string& id);
    void buildEntrance();
    void choose(const std::string& id);
    void leave();

    std::shared_ptr<platform::gpu::DisplayObject> title_;
    std::shared_ptr<platform::gpu::DisplayObject> subheading_;
    std::shared_ptr<ui::buttons::IconButton> closeBtn_;
    std::vector<std::shared_ptr<ui::buttons::MainMenuButton>> buttons_;
    std::string chosen_;
    bool leaving_ = false;
};

}  // namespace hidden_objects::screens
