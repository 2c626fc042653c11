/*
 * Drives one colour matrix filter from a tween, so that an object starts bright and settles back
 * to its normal light. The factory builds the effect and starts the tween; each step goes through
 * the brightness setter, which puts the filter on the object, and the end stops the object's
 * tweens and reports to the caller. The effect refers to the object only weakly, while the tween's
 * callbacks keep the effect itself alive.
 */
#include "game/hidden_objects/utils/fx/FlashFX.h"

#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::utils::fx {

FlashFX::FlashFX(std::shared_ptr<platform::gpu::DisplayObject> mc, std::function<void()> onFinished,
                 double hueShift)
    : hueShift(hueShift),
      colorMatrixFilter(std::make_shared<platform::gpu::ColorMatrixFilter>()),
      mc(mc),
      onFinished(std::move(onFinished)) {
    colorMatrixFilter->adjustHue(hueShift);
}

std::shared_ptr<FlashFX> FlashFX::create(std::shared_ptr<platform::gpu::DisplayObject> mc,
                                         double duration, double brightnessLevel,
                                         std::function<void()> onFinished, double hueShift) {
    // The tween is started here and not in the constructor because shared_from_this works only
    // once a shared_ptr owns the effect. With a null mc no tween starts, so onFinished is not
    // called.
    std::shared_ptr<FlashFX> flash(new FlashFX(mc, std::move(onFinished), hueShift));
    if (mc)
        flash->start(duration, brightnessLevel);
    return flash;
}

void FlashFX::setBrightness(double b) {
    _brightness = b;
    auto object = mc.lock();
    if (!object)
        return;
    // Every step starts again from a reset matrix; otherwise the hue and brightness of successive
    // steps would add up.
    colorMatrixFilter->reset();
    colorMatrixFilter->adjustHue(hueShift);
    colorMatrixFilter->adjustBrightness(b);
    object->setFilter(colorMatrixFilter);
}

void FlashFX::start(double duration, double brightnessLevel) {
    auto self = shared_from_this();
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quintOut;
    // The tween's callbacks hold the effect; the tween itself goes with the object.
    vars.onComplete = [self] { self->finish(); };
    // A "from" tween: brightnessLevel is the starting value and the current brightness, 0 in a new
    // effect, is the end. With the defaults the light falls from 0.9 to 0 in 0.6 seconds, fastest
    // at first.
    platform::tween::Tween::from(platform::tween::TweenTarget::watched(this, mc.lock()), duration,
                                 {{[self] { return self->brightness(); },
                                   [self](double v) { self->setBrightness(v); }, brightnessLevel}},
                                 vars);
}

void FlashFX::finish() {
    // Every tween of the object ends here, not only the flash: a pop-in still running stops
    // where it stands.
    if (auto object = mc.lock())
        platform::tween::TweenClock::shared().killTweensOf(object.get());
    // The local copy keeps the function alive during the call, even if the call replaces
    // onFinished.
    if (auto done = onFinished)
        done();
}

}  // namespace hidden_objects::utils::fx
