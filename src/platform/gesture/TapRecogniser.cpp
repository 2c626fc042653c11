#include "platform/gesture/TapRecogniser.h"

#include <cmath>

namespace platform::gesture {

std::shared_ptr<TapRecogniser> TapRecogniser::create(
    const std::shared_ptr<gpu::DisplayObject>& target) {
    return start(std::shared_ptr<TapRecogniser>(new TapRecogniser), target);
}

bool TapRecogniser::tooFar(gpu::Point at) const {
    return std::hypot(at.x - pressedAt_.x, at.y - pressedAt_.y) > maxDistance_;
}

void TapRecogniser::touchBegan(const gpu::Touch& touch) {
    if (touches().size() > 1) {
        failed_ = true;
        return;
    }
    pressedAt_ = touch.global;
    pressedTime_ = now();
    failed_ = false;
}

void TapRecogniser::touchMoved(const gpu::Touch& touch) {
    if (tooFar(touch.global))
        failed_ = true;
}

void TapRecogniser::touchEnded(const gpu::Touch& touch) {
    bool tapped = !failed_ && !tooFar(touch.global) && now() - pressedTime_ <= maxDuration_;
    // Any finger lifted ends the chance of a tap until all are up and a new press begins.
    failed_ = true;
    if (!tapped)
        return;
    GestureEvent event(GestureEvent::RECOGNIZED, touch.global);
    report(event);
}

void TapRecogniser::touchCancelled() {
    failed_ = true;
}

void TapRecogniser::reset() {
    failed_ = false;
}

}  // namespace platform::gesture
