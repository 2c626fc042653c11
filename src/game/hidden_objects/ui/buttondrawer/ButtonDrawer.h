#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::ui::buttondrawer {

/// A dark, top-rounded strip that spaces its buttons evenly: n buttons share its width in n
/// equal slots, each centred in its slot. Its pivot is the middle of its width.
class ButtonDrawer : public platform::gpu::Container3D {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttondrawer.ButtonDrawer";
    static constexpr double BACKGROUND_ALPHA = 0.3;

    ButtonDrawer(double a_width, double a_height);
    std::string className() const override { return CLASS_NAME; }

    /// Appends a button, adds it to the strip and lays out all buttons again.
    void addButton(std::shared_ptr<platform::gpu::DisplayObject> a_button);

private:
    void drawBackground();
    void layout();

    double _height;
    double _width;
    std::shared_ptr<platform::gpu::Image> _background;
    std::vector<std::shared_ptr<platform::gpu::DisplayObject>> _buttons;
};

}  // namespace hidden_objects::ui::buttondrawer
