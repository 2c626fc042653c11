/*
 * Keeps a list of buttons, hands them to a parent and places them by their widths; attach and
 * layout act only on the buttons added before the call.
 */
#include "host/qmgamewrapper/console/ButtonLayout.h"

namespace qmgamewrapper::console {

ButtonLayout::ButtonLayout(platform::classic::Rect rect, double padding)
    : rect_(rect), padding_(padding) {}

size_t ButtonLayout::addButton(std::shared_ptr<SimpleButton> button) {
    buttons_.push_back(std::move(button));
    return buttons_.size();
}

void ButtonLayout::attach(const std::shared_ptr<platform::classic::Group>& parent) {
    parent_ = parent;
    for (const auto& b : buttons_)
        parent->addChild(b);
}

void ButtonLayout::layout() {
    double x = rect_.x;
    const double y = rect_.y + padding_;
    // With the rectangle at x 0, padding 4 and widths 50 and 30, the buttons land at x 4 and 58.
    for (const auto& b : buttons_) {
        x += padding_;
        b->setPosition(x, y);
        x += b->width();
    }
}

}  // namespace qmgamewrapper::console
