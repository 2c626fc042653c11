/*
 * Measures a pressed finger's travel from the press point on every move and on the lift, and
 * reports one direction once the longer axis reaches minOffset_.
 */
#include "platform/gesture/SwipeRecogniser.h"

#include <algorithm>
#include <cmath>

namespace platform::gesture {

std::shared_ptr<SwipeRecogniser> SwipeRecogniser::create(
    const std::shared_ptr<gpu::DisplayObject>& target) {
    return start(std::shared_ptr<SwipeRecogniser>(new SwipeRecogniser), target);
}

void SwipeRecogniser::touchMoved(const gpu::Touch& touch) {
    check(touch.global);
}

void SwipeRecogniser::touchEnded(const gpu::Touch& touch) {
    check(touch.global);
    finish();
}

void SwipeRecogniser::check(gpu::Point at) {
    if (done())
        return;
    if (overTime()) {
        finish();
        return;
    }
    gpu::Point from = pressedAt();
    double dx = at.x - from.x, dy = at.y - from.y;
    // The longer axis is tested, not the diagonal: a drag of (40, 45) covers about 60 units but
    // stays below the default 50.
    if (std::max(std::abs(dx), std::abs(dy)) < minOffset_)
        return;
    finish();
    GestureEvent event(GestureEvent::RECOGNIZED, at);
    // A tie counts as horizontal, so (60, 60) gives Right.
    if (std::abs(dx) >= std::abs(dy)) {
        event.offsetX = dx;
        event.direction = dx < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    } else {
        event.offsetY = dy;
        event.direction = dy < 0 ? SwipeDirection::Up : SwipeDirection::Down;
    }
    report(event);
}

}  // namespace platform::gesture
