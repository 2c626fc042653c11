/*
 * Shows an image with optional text in an inner sprite, swaps the image as presses_ reports
 * presses, and dispatches a bubbling TRIGGERED event when presses_ reports a trigger. The text
 * field is made on first need, by textField().
 */
#include "platform/gpu/ui/Button.h"

#include "platform/gpu/display/Sprite.h"

namespace platform::gpu::ui {

namespace {

constexpr double kDisabledAlpha = 0.5;

}  // namespace

Button::Button(std::shared_ptr<Texture> upState, std::string text,
               std::shared_ptr<Texture> downState)
    : upState_(std::move(upState)),
      downState_(std::move(downState)),
      contents_(std::make_shared<Sprite>()),
      image_(std::make_shared<Image>(upState_)),
      presses_(
          *this, [this](bool pressed) { showPressed(pressed); },
          [this] { dispatchEventWith(TRIGGERED, true); }) {
    // Added before any text, so that the label lies above the image.
    contents_->addChild(image_);
    addChild(contents_);
    if (!text.empty())
        setText(text);
}

void Button::setUpState(std::shared_ptr<Texture> texture) {
    upState_ = std::move(texture);
    // The image must hold the new texture before readjustSize runs.
    showPressed(isDown());
    image_->readjustSize();
    fitText();
}

void Button::setDownState(std::shared_ptr<Texture> texture) {
    downState_ = std::move(texture);
    // Applied at once, so a button held down changes its look without waiting for the next press.
    showPressed(isDown());
}

void Button::showPressed(bool pressed) {
    image_->setTexture(pressed && downState_ ? downState_ : upState_);
}

std::string Button::text() const {
    return text_ ? text_->text() : std::string();
}

text::TextField& Button::textField() {
    if (!text_) {
        // text_ has to be set before fitText, which does nothing without it and otherwise replaces
        // the zero size.
        text_ = std::make_shared<text::TextField>(0, 0);
        fitText();
        contents_->addChild(text_);
    }
    return *text_;
}

void Button::fitText() {
    // The box follows the up texture even while pressed, so a down texture of another size does
    // not shift the label.
    if (text_)
        text_->setSize(upState_ ? upState_->width() : 0, upState_ ? upState_->height() : 0);
}

void Button::setText(const std::string& text) {
    textField().setText(text);
}

text::TextFormat Button::textFormat() const {
    // Reading makes no text field; until one exists the defaults are returned.
    return text_ ? text_->format() : text::TextFormat{};
}

void Button::setTextFormat(text::TextFormat format) {
    textField().setFormat(std::move(format));
}

void Button::setEnabled(bool enabled) {
    presses_.setEnabled(enabled);
    // Fades the inner sprite, leaving the button's own alpha to its user.
    contents_->setAlpha(enabled ? 1 : kDisabledAlpha);
}

}  // namespace platform::gpu::ui
