#pragma once

#include "game/hidden_objects/ui/buttondrawer/IconButton.h"

namespace hidden_objects::ui::buttondrawer {

/// The toggle of the music, starting in the current switch.
class MusicButton : public IconButton {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttondrawer.MusicButton";

    MusicButton(double a_width, double a_height);
    std::string className() const override { return CLASS_NAME; }
};

}  // namespace hidden_objects::ui::buttondrawer
