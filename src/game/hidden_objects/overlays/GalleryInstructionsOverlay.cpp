/*
 * Builds a one-paragraph hint panel whose text drops in from above, and stores a seen flag when it
 * closes.
 */
#include "game/hidden_objects/overlays/GalleryInstructionsOverlay.h"

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.3;
}  // namespace

GalleryInstructionsOverlay::GalleryInstructionsOverlay() {
    open("GalleryInstructionsOverlay", kPanelTop);
}

void GalleryInstructionsOverlay::createContent() {
    addAdRoom(3 * vMargin);
    auto text = addText("hintText", TEXT);
    const double textHei = text->height();
    platform::tween::TweenVars vars;
    vars.useFrames = true;
    vars.ease = Ease::sineOut;
    usedTeens_arr.push_back(platform::tween::Tween::from(
        platform::tween::TweenTarget::of(text), animSpeed,
        {property(text, &DisplayObject::y, &DisplayObject::setY, text->y() - textHei),
         property(text, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)},
        std::move(vars)));
    // setup() adds this to the measured height of the content, so a paragraph 60 high makes the
    // content height count 30 less.
    animModifiedHei = -toInt32(textHei / 2);
    addContinueButton();
}

void GalleryInstructionsOverlay::close() {
    if (gameInsideConfigurator || !stage())
        return;
    // The flag is set before finish() takes the panel off; a close refused above, in the
    // configurator or without a stage, leaves it as it was.
    if (storage)
        storage->setGalleryHintSeen(true);
    killOwnTweens();
    finish();
}

}  // namespace hidden_objects::overlays
