#pragma once

#include <string>

#include "game/hidden_objects/overlays/ContinuePanel.h"

namespace hidden_objects::overlays {

/// The gallery's first-visit hint: tilt the device to see the scene in 3D. "Continue" plays
/// the entrance backwards and closes; the back key closes at once. Closed once, it is not
/// shown again.
class GalleryInstructionsOverlay : public ContinuePanel {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.GalleryInstructionsOverlay";
    static constexpr const char* TEXT = "Tilt your device to explore the scene in 3D";

    GalleryInstructionsOverlay();
    std::string className() const override { return CLASS_NAME; }

    void close() override;

protected:
    void createContent() override;
};

}  // namespace hidden_objects::overlays
