/*
 * Ties a text label to the screen's time on stage: arrival runs the subclass hook and then draws
 * the label, departure runs the other hook and then frees it.
 */
#include "hidden_objects/screens/PlaceholderScreen.h"

#include "hidden_objects/Engine.h"
#include "hidden_objects/utils/TextPicture.h"
#include "platform/gpu/Stage.h"

namespace hidden_objects::screens {

namespace {
constexpr double kLabelSize = 30;
constexpr uint32_t kLabelColour = 0xFFFFFF;
}  // namespace

PlaceholderScreen::PlaceholderScreen(std::string label, double labelTop)
    : label_(std::move(label)), labelTop_(labelTop) {
    setName(label_);
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) {
        // The hook runs first, so the label is added above whatever children it adds.
        onAdded();
        showLabel();
    });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) {
        onRemoved();
        clearLabel();
    });
}

PlaceholderScreen::~PlaceholderScreen() {
    // Covers a screen destroyed while its label still exists.
    clearLabel();
}

void PlaceholderScreen::send(const std::string& type, platform::value::Value data) {
    dispatchEventWith(type, true, std::move(data));
}

void PlaceholderScreen::showLabel() {
    clearLabel();
    auto* s = stage();
    // Without a stage the label is laid out for 480 by 800.
    double wid = s ? s->stageWidth() : 480;
    double hei = s ? s->stageHeight() : 800;
    image_ = utils::textPicture(label_, kLabelSize * Engine::SCALE, kLabelColour, wid * 0.9);
    image_->setName("label");
    image_->setX((wid - image_->width()) / 2);
    // Centres the picture on the share: 800 high, share 0.5 and a picture 40 high give y 380.
    image_->setY(hei * labelTop_ - image_->height() / 2);
    addChild(image_);
}

void PlaceholderScreen::clearLabel() {
    if (!image_)
        return;
    // The texture was made for this label alone, so it is released here along with it.
    image_->texture()->dispose();
    removeChild(image_.get(), true);
    image_.reset();
}

}  // namespace hidden_objects::screens
