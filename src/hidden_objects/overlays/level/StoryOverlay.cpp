/*
 * Shows a story text with a Continue button in an overlay and calls back when it is left. The
 * constructor runs the setup and the entry animation. The button plays the transition out, whose
 * end leads through close, with or without a fade, to finish, which removes the overlay and then
 * runs the callback.
 */
#include "hidden_objects/overlays/level/StoryOverlay.h"

#include "hidden_objects/AdDummy.h"
#include "hidden_objects/Config.h"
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
constexpr double kSpacer = 24;
constexpr double kTextSize = 22;
constexpr double kButtonHeight = 60;
constexpr double kFadeOutSeconds = 0.7;

platform::tween::TweenVars inFrames() {
    platform::tween::TweenVars vars;
    vars.useFrames = true;
    return vars;
}
}  // namespace

StoryOverlay::StoryOverlay(std::string text, std::function<void()> onContinue, bool doFadeOut,
                           double a_panelBGAlpha)
    : Overlay(a_panelBGAlpha),
      story_str(text.empty() ? PLACEHOLDER : std::move(text)),
      onContinue(std::move(onContinue)),
      doFadeOut(doFadeOut) {
    setName("StoryOverlay");
    setup(toInt32(hei * kPanelTop), true);
    reportLevelSelect();
    animateIn();
}

void StoryOverlay::createContent() {
    // The invisible block and nextY use the same scaled amount: at scaleFactor 2 the text starts
    // 48 units lower.
    const int32_t spacer = toInt32(kSpacer * scaleFactor);
    auto adRoom = std::make_shared<AdDummy>(wid, spacer, 0);
    adRoom->setAlpha(0);
    contentLevel->addChild(adRoom);
    nextY += spacer;

    auto text = utils::DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid,
                                                  story_str, kTextSize * scaleFactor);
    text->setName("storyText");
    // The text fades in from alpha 0, and 2 * animSpeed counts frames, not seconds, because
    // inFrames sets useFrames.
    usedTeens_arr.push_back(platform::tween::Tween::from(
        platform::tween::TweenTarget::of(text), 2 * animSpeed,
        {property(text, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}, inFrames()));
    nextY += toInt32(text->height() + 2 * vMargin);

    // Half the content width, centred on the full width: with wid 1000 and contentWid 800 the
    // button is 400 wide at x 300.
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

void StoryOverlay::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    close();
}

void StoryOverlay::close() {
    if (gameInsideConfigurator)
        return;
    // Running tweens go first, so that none of them competes with the fade.
    killOwnTweens();
    if (doFadeOut)
        fadeTo(0, kFadeOutSeconds, Ease::quintOut, whileAlive([this] { finish(); }));
    else
        finish();
}

// Takes effect once, and only while on the stage, so a repeated close cannot run the callback
// twice.
void StoryOverlay::finish() {
    if (finished_ || !stage())
        return;
    finished_ = true;
    // self keeps the overlay alive through its own removal, and the local copy of the callback
    // does not depend on the member afterwards.
    auto self = shared_from_this();
    auto next = onContinue;
    removeFromParent(true);
    if (next)
        next();
}

void StoryOverlay::cleanUp() {
    if (anim)
        anim->kill();
    killOwnTweens();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays
