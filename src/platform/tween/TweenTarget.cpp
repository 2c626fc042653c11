/*
 * Tells whether a tween's target is gone or off the stage; without a live display object, only the
 * watched token counts.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/gpu/display/DisplayObject.h"

namespace platform::tween {

TweenTarget TweenTarget::unbound() const {
    TweenTarget target = *this;
    target.display_.reset();
    return target;
}

bool TweenTarget::gone() const {
    // An owned target has an empty alive_, which always reads as expired.
    if (watched_ && alive_.expired())
        return true;
    auto display = display_.lock();
    return display && display->isDisposed();
}

bool TweenTarget::offStage() const {
    auto display = display_.lock();
    return display && !display->stage();
}

}  // namespace platform::tween
