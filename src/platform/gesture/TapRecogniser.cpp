#include "platform/gesture/TapRecogniser.h"

#include <cmath>

namespace platform::gesture {

std::shared_ptr<TapRecogniser> TapRecogniser::create(
    const std::shared_ptr<gpu::DisplayObject>& target) {
    return start(std::shared_ptr<TapRecogniser>(new TapRecogniser), target);
}

bool TapRecogniser::tooFar(gpu::Point at) const {
    gpu::Point from = pressedAt();
    return std::hypot(at.x - from.x, at.y - from.y) > maxDistance_;
}

void TapRecogniser::touchMoved(const gpu::Touch& touch) {
    if (tooFar(touch.global))
        finish();
}

void TapRecogniser::touchEnded(const gpu::Touch& touch) {
    bool tapped = !done() && !tooFar(touch.global) && !overTime();
    // Any finger lifted ends the chance of a tap until all are up and a new press begins.
    finish();
    if (!tapped)
        return;
    GestureEvent event(GestureEvent::RECOGNIZED, touch.global);
    report(event);
}

}  // namespace platform::gesture
