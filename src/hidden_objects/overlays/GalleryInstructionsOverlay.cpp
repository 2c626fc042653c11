/*
 * Shows the gallery hint text with a Continue button on an overlay panel. The constructor sets the
 * panel up and starts the entrance. Continue plays the entrance backwards, and when that ends
 * close() marks the hint as seen in storage and removes the panel at once, without a fade.
 */
#include "hidden_objects/overlays/GalleryInstructionsOverlay.h"

#include "hidden_objects/AdDummy.h"
#include "hidden_objects/Config.h"
#include "hidden_objects/LocalStorage.h"
#include "hidden_objects/ui/buttons/MenuButton.h"
#include "hidden_objects/utils/DrawUtils.h"
#include "hidden_objects/utils/IntConversion.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using ui::buttons::MenuButton;
using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.3;
constexpr double kTextSize = 22;
constexpr double kButtonHeight = 60;
}  // namespace

GalleryInstructionsOverlay::GalleryInstructionsOverlay() {
    setName("GalleryInstructionsOverlay");
    setup(toInt32(hei * kPanelTop), true);
    reportLevelSelect();
    animateIn();
}

void GalleryInstructionsOverlay::createContent() {
    // An invisible strip, three margins high, that keeps room at the top. nextY moves on by the
    // same amount, so the text starts right below it.
    auto spacer = std::make_shared<AdDummy>(wid, 3 * vMargin, 0);
    spacer->setAlpha(0);
    contentLevel->addChild(spacer);
    nextY += 3 * vMargin;

    auto text = utils::DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid, TEXT,
                                                  kTextSize * scaleFactor);
    text->setName("hintText");
    const double textHei = text->height();
    platform::tween::TweenVars vars;
    // Makes the tween count animSpeed in frames instead of seconds.
    vars.useFrames = true;
    vars.ease = Ease::sineOut;
    usedTeens_arr.push_back(platform::tween::Tween::from(
        platform::tween::TweenTarget::of(text), animSpeed,
        {property(text, &DisplayObject::y, &DisplayObject::setY, text->y() - textHei),
         property(text, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)},
        std::move(vars)));
    // Only half of the text's height, although the text itself starts a full height up: 80 high
    // gives a start 80 above and -40 here.
    animModifiedHei = -toInt32(textHei / 2);
    nextY += toInt32(textHei + 2 * vMargin);

    const int32_t w = contentWid / 2;
    auto button =
        std::make_shared<MenuButton>(w, toInt32(kButtonHeight * scaleFactor), "Continue",
                                     config->storyButtonTextSize * scaleFactor,
                                     whileAlive([this] { playTransitionOut(); }), false, true);
    button->setName("Continue");
    button->setX(toInt32((wid - w) / 2.0));
    button->setY(nextY);
    contentLevel->addChild(button);
}

void GalleryInstructionsOverlay::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    close();
}

void GalleryInstructionsOverlay::close() {
    // Off the stage there is nothing left to close, so a repeated call neither writes the hint
    // flag nor removes the panel again.
    if (gameInsideConfigurator || !stage())
        return;
    if (storage)
        storage->setGalleryHintSeen(true);
    killOwnTweens();
    // The parent may hold the last reference, so this one keeps the object alive until
    // removeFromParent() returns.
    auto self = shared_from_this();
    removeFromParent(true);
}

void GalleryInstructionsOverlay::cleanUp() {
    // The entrance animation and the panel's own tweens are stopped before the base class cleans
    // up, so neither goes on moving content that is being taken down.
    if (anim)
        anim->kill();
    killOwnTweens();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays
