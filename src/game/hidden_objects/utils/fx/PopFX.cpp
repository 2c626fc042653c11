/*
 * Shrinks an object to a tenth of its scale and tweens it back to the size it had, while its alpha
 * goes to 1. All the work is done in the constructor, and the tween has its own copy of the
 * callback, so the effect may be destroyed at once. A null object starts nothing and does not call
 * back.
 */
#include "game/hidden_objects/utils/fx/PopFX.h"

#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/tween/Tween.h"

namespace hidden_objects::utils::fx {

using platform::gpu::DisplayObject;
using platform::tween::TweenProperty;

PopFX::PopFX(std::shared_ptr<DisplayObject> mc, double duration, std::function<void()> onFinished,
             bool transformFromCentre)
    : mc(mc), onFinished(std::move(onFinished)) {
    if (!mc)
        return;
    // Read before the scale changes below, since these are the sizes the tween must return to.
    const int32_t w = toInt32(mc->width());
    const int32_t h = toInt32(mc->height());
    if (transformFromCentre) {
        // The pivot is in unscaled coordinates: a width of 200 at scale 2 puts it at 50. Moving
        // the object by half its shown size then makes up for the new pivot.
        mc->setPivotX(w / 2.0 / mc->scaleX());
        mc->setPivotY(h / 2.0 / mc->scaleY());
        mc->setX(mc->x() + w / 2);
        mc->setY(mc->y() + h / 2);
    }
    mc->setScale(0.1);
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::backOut;
    vars.onComplete = [done = this->onFinished] {
        if (done)
            done();
    };
    platform::tween::Tween::to(
        platform::tween::TweenTarget::of(mc), duration,
        {TweenProperty::of(mc, &DisplayObject::alpha, &DisplayObject::setAlpha, 1),
         TweenProperty::of(mc, &DisplayObject::width, &DisplayObject::setWidth, w),
         TweenProperty::of(mc, &DisplayObject::height, &DisplayObject::setHeight, h)},
        vars);
}

}  // namespace hidden_objects::utils::fx
