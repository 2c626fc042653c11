#pragma once

#include "hidden_objects/screens/PlaceholderOverlay.h"

namespace hidden_objects::screens {

/// The credits (stand-in, on the overlay base): its close does nothing, so the back key does
/// nothing on it.
class Credits : public hidden_objects::screens::PlaceholderOverlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Credits";

    Credits();
    std::string className() const override { return CLASS_NAME; }

    /// The back action: no interstitial next, then the main menu.
    void back();
};

}  // namespace hidden_objects::screens
