#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/ui/buttons/MainMenuButton.h"

namespace hidden_objects::minigames::pairs {

/// One button of a memory menu and the side it slides in from.
struct PairsMenuEntry {
    std::string id;
    std::string icon;
    std::string label;
    bool fromLeft = false;
};

/// The common build of the memory game's two menus: big buttons in a layer that tilts with
/// the device or the pointer, sliding in one after another; a press or the back key slides
/// them out, and a frame after that the choice or the way back is taken.
class PairsMenu : public overlays::Overlay {
public:
    using Selected = std::function<void(const std::string& id)>;

    /// The back key's action: slide out, then onBack.
    void close() override;

    /// The pressed button's id, empty until a press.
    const std::string& chosen() const { return chosen_; }

protected:
    /// step: the distance from one button's top to the next one's, before the margins.
    PairsMenu(std::vector<PairsMenuEntry> entries, int32_t step, Selected onSelected,
              bool ignoredInConfigurator);
    void onAddedToStage() override;
    void onReverseAnimComplete() override;

private:
    void press(const std::string& id);
    void slideOut();
    void buildEntrance();

    std::vector<PairsMenuEntry> entries_;
    std::vector<std::shared_ptr<ui::buttons::MainMenuButton>> buttons_;
    Selected onSelected_;
    bool ignoredInConfigurator_;
    bool leaving_ = false;
    std::string chosen_;
};

}  // namespace hidden_objects::minigames::pairs
