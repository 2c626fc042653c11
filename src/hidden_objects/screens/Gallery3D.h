#pragma once

#include "hidden_objects/screens/PlaceholderScreen.h"

namespace hidden_objects::screens {

/// The 3D art gallery (stand-in): it draws its own full-screen picture, so it clears the router's
/// background.
class Gallery3D : public hidden_objects::screens::PlaceholderScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Gallery3D";

    Gallery3D();
    std::string className() const override { return CLASS_NAME; }

    /// The back action: no interstitial next, then the main menu.
    void back();

protected:
    void onAdded() override;
};

}  // namespace hidden_objects::screens
