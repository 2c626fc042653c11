#pragma once

#include "game/hidden_objects/overlays/Overlay.h"

namespace hidden_objects::screens {

/// The credits: the configuration's credits text on a dark panel with a close button; the
/// close button and the back key lead to the main menu.
class Credits : public overlays::Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Credits";

    Credits();
    std::string className() const override { return CLASS_NAME; }

    /// No interstitial next, then the main menu.
    void close() override;

protected:
    void createContent() override;
};

}  // namespace hidden_objects::screens
