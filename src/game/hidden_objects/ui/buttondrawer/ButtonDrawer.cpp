/*
 * Draws a strip's background once, at construction, and then places the buttons over it. Each
 * addButton recomputes the slots, so earlier buttons move as later ones arrive.
 */
#include "game/hidden_objects/ui/buttondrawer/ButtonDrawer.h"

#include "game/hidden_objects/utils/Garbage.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"

namespace hidden_objects::ui::buttondrawer {

ButtonDrawer::ButtonDrawer(double a_width, double a_height) : _height(a_height), _width(a_width) {
    drawBackground();
    setPivotX(_width / 2);
}

void ButtonDrawer::drawBackground() {
    const int w = std::max(1, static_cast<int>(_width));
    const int h = std::max(1, static_cast<int>(_height));
    auto canvas = std::make_shared<platform::classic::Canvas>(w, h, true, 0);
    platform::classic::ShapeNode shape;
    const double corner = _height / 4;
    shape.drawing().beginFill(0x000000, BACKGROUND_ALPHA);
    // The last two radii are 0, which keeps the bottom corners square; a height of 80 rounds the
    // top ones by 20.
    shape.drawing().drawRoundRectCorners(0, 0, _width, _height, corner, corner, 0, 0);
    shape.drawing().endFill();
    canvas->draw(shape);
    auto texture = platform::gpu::Texture::fromPixelBuffer(canvas->pixels());
    utils::Garbage::add(canvas, texture, canvas, texture);
    _background = std::make_shared<platform::gpu::Image>(texture);
    addChild(_background);
}

void ButtonDrawer::addButton(std::shared_ptr<platform::gpu::DisplayObject> a_button) {
    if (!a_button)
        return;
    _buttons.push_back(a_button);
    addChild(std::move(a_button));
    layout();
}

// Needs at least one button, as it divides by their number; addButton appends first. A width of
// 300 and three buttons give slots of 100, so buttons 40 wide start at 30, 130 and 230.
void ButtonDrawer::layout() {
    const double slot = _width / _buttons.size();
    for (size_t i = 0; i < _buttons.size(); ++i) {
        auto& button = _buttons[i];
        button->setX(slot / 2 + i * slot - button->width() / 2);
        button->setY(_height / 2 - button->height() / 2);
    }
}

}  // namespace hidden_objects::ui::buttondrawer
