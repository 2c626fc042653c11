#pragma once

#include <memory>
#include <string>

#include "game/hidden_objects/screens/MenuScreen.h"

namespace hidden_objects::screens {

class PreviewSandbox;

/// The preview of one of the game's panels, named by a page id the router has no screen
/// for: the launch picture and that panel over it, its callbacks doing nothing. Nothing the
/// panel does reaches the player's saved progress.
class OverlayScreen : public MenuScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.OverlayScreen";

    OverlayScreen();
    ~OverlayScreen() override;
    std::string className() const override { return CLASS_NAME; }

    /// Names the panel the next preview screen shows.
    static inline std::string overlayID;

protected:
    void cleanUp() override;

private:
    void addOverlay();

    std::unique_ptr<PreviewSandbox> sandbox_;
};

}  // namespace hidden_objects::screens
