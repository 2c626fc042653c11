/*
 * Shows a text that fades in with a continue button, and closes either through a fade or at once,
 * as doFadeOut decides. Both ways end in finish.
 */
#include "game/hidden_objects/overlays/level/StoryOverlay.h"

#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.3;
constexpr double kSpacer = 24;
constexpr double kFadeOutSeconds = 0.7;

platform::tween::TweenVars inFrames() {
    platform::tween::TweenVars vars;
    vars.useFrames = true;
    return vars;
}
}  // namespace

StoryOverlay::StoryOverlay(std::string text, std::function<void()> onContinue, bool doFadeOut,
                           double a_panelBGAlpha)
    : ContinuePanel(std::move(onContinue), a_panelBGAlpha),
      story_str(text.empty() ? PLACEHOLDER : std::move(text)),
      doFadeOut(doFadeOut) {
    open("StoryOverlay", kPanelTop);
}

void StoryOverlay::createContent() {
    addAdRoom(toInt32(kSpacer * scaleFactor));
    auto text = addText("storyText", story_str);
    // inFrames makes the duration of 2 * animSpeed count frames instead of seconds.
    usedTeens_arr.push_back(platform::tween::Tween::from(
        platform::tween::TweenTarget::of(text), 2 * animSpeed,
        {property(text, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}, inFrames()));
    addContinueButton();
}

void StoryOverlay::close() {
    if (gameInsideConfigurator)
        return;
    // Running tweens are stopped first, so the text's fade-in does not go on while the panel
    // closes.
    killOwnTweens();
    if (doFadeOut)
        fadeTo(0, kFadeOutSeconds, Ease::quintOut, whileAlive([this] { finish(); }));
    else
        finish();
}

}  // namespace hidden_objects::overlays
