#include "platform/gesture/SwipeRecogniser.h"

#include <algorithm>
#include <cmath>

namespace platform::gesture {

std::shared_ptr<SwipeRecogniser> SwipeRecogniser::create(
    const std::shared_ptr<gpu::DisplayObject>& target) {
    return start(std::shared_ptr<SwipeRecogniser>(new SwipeRecogniser), target);
}

void SwipeRecogniser::touchBegan(const gpu::Touch& touch) {
    if (touches().size() > 1) {
        done_ = true;
        return;
    }
    pressedAt_ = touch.global;
    pressedTime_ = now();
    done_ = false;
}

void SwipeRecogniser::touchMoved(const gpu::Touch& touch) {
    check(touch.global);
}

void SwipeRecogniser::touchEnded(const gpu::Touch& touch) {
    check(touch.global);
    done_ = true;
}

void SwipeRecogniser::touchCancelled() {
    done_ = true;
}

void SwipeRecogniser::reset() {
    done_ = false;
}

void SwipeRecogniser::check(gpu::Point at) {
    if (done_)
        return;
    if (now() - pressedTime_ > maxDuration_) {
        done_ = true;
        return;
    }
    double dx = at.x - pressedAt_.x, dy = at.y - pressedAt_.y;
    bool horizontal = std::abs(dx) >= std::abs(dy);
    if (std::max(std::abs(dx), std::abs(dy)) < minOffset_)
        return;
    done_ = true;
    GestureEvent event(GestureEvent::RECOGNIZED, at);
    if (horizontal) {
        event.offsetX = dx;
        event.direction = dx < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    } else {
        event.offsetY = dy;
        event.direction = dy < 0 ? SwipeDirection::Up : SwipeDirection::Down;
    }
    report(event);
}

}  // namespace platform::gesture
