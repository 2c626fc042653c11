#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// The overlay preview page (stand-in): the router's default background, the name of the
/// overlay, and the overlays built so far ("quit", "coinsInfo").
class OverlayScreen : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.OverlayScreen";

    OverlayScreen();
    std::string className() const override { return CLASS_NAME; }

    /// Names the overlay the next preview screen shows.
    static inline std::string overlayID;

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::screens
