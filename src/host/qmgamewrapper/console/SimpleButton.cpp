/*
 * Draws a button from a gradient background and two copies of its label, the darker one serving as
 * a shadow. The label is measured first, and the background's size, corners and gradient all
 * follow from it. Clicks reach the command through a listener that lasts until dispose or
 * destruction.
 */
#include "host/qmgamewrapper/console/SimpleButton.h"

#include "platform/classic/MouseEvents.h"
#include "platform/classic/ShapeNode.h"

namespace qmgamewrapper::console {

using platform::classic::Matrix;
using platform::classic::ShapeNode;
using platform::classic::TextBox;

SimpleButton::SimpleButton(std::shared_ptr<commands::ICommand> command)
    : command_(std::move(command)) {
    // A null command gives an empty label and a button whose clicks do nothing.
    const std::string text = command_ ? command_->getLabel() : "";
    auto shadow = label(text, 0x2D2D2D);
    auto face = label(text, 0xFFFFFF);
    const double w = face->width(), h = face->height();
    auto background = std::make_shared<ShapeNode>();
    auto& d = background->drawing();
    d.lineStyle(2, 0x1C501B, 1, true);
    d.beginGradientFill(platform::classic::GradientKind::Linear,
                        {0x3DA745, 0xC6E8C4, 0xB4E1B3, 0x40913C, 0x276128}, {1, 1, 1, 1, 1},
                        {0, 15, 130, 135, 255},
                        Matrix::gradientBox(1.2 * w, 1.2 * h, 3.14159265358979 / 2));
    // The background is 1.2 times the label and the label starts 0.1 in, which centres it: a label
    // 100 wide gets a background of 120 and a margin of 10 on both sides.
    d.drawRoundRect(0, 0, 1.2 * w, 1.2 * h, 0.4 * h);
    d.endFill();
    background->changed();
    addChild(background);
    face->setPosition(0.1 * w, 0.1 * h);
    shadow->setPosition(face->x() - 2, face->y() + 2);
    // Later children draw on top, so the order must stay background, shadow, face.
    addChild(shadow);
    addChild(face);
    setButtonMode(true);
    setMouseChildren(false);
    // The listener captures a bare this, so it must be removed before the button is gone; the
    // destructor sees to that.
    click_ = addEventListener(platform::classic::mouse_events::CLICK, [this](auto&) {
        if (command_)
            command_->execute();
    });
}

SimpleButton::~SimpleButton() {
    dispose();
}

void SimpleButton::dispose() {
    click_.remove();
}

std::shared_ptr<TextBox> SimpleButton::label(const std::string& text, uint32_t colour) {
    auto box = std::make_shared<TextBox>();
    auto style = box->defaultStyle();
    style.font = "Arial";
    style.size = 20;
    style.color = colour;
    box->setDefaultStyle(style);
    // Without wrapping, the box grows to fit its text, and the constructor relies on that width
    // and height.
    box->setAutoSize(platform::classic::AutoSize::Left);
    box->setWordWrap(false);
    box->setText(text);
    box->setMouseEnabled(false);
    return box;
}

}  // namespace qmgamewrapper::console
