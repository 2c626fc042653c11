#pragma once

#include <functional>

#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/geom/Rectangle.h"

namespace hidden_objects::ui {

/// The band over the level's panel during the 3D preview: it tells the player to tilt the
/// device, leads on through "Continue" and, when the host gives a wallpaper address, links
/// to it. The caller places it.
class Game3DControlPanel : public platform::gpu::Container3D {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.Game3DControlPanel";
    static constexpr const char* TILT_TEXT = "Tilt your device to see the image in 3D";

    Game3DControlPanel(const platform::gpu::Rectangle& ui_rect, std::function<void()> onContinue);
    std::string className() const override { return CLASS_NAME; }

    std::function<void()> onContinue;

private:
    void continueOn();
    static void openWallpaper();
};

}  // namespace hidden_objects::ui
