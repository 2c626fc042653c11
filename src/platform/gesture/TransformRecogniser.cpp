/*
 * Turns touches into pan and pinch steps. Each move compares the present centre and spread with
 * the base kept in centre_ and spread_, then makes the present values the new base, so a listener
 * has to accumulate the steps itself. Fingers that arrive or leave only move the base.
 */
#include "platform/gesture/TransformRecogniser.h"

#include <algorithm>
#include <cmath>

namespace platform::gesture {

namespace {
constexpr size_t kTouchesUsed = 2;
}

std::shared_ptr<TransformRecogniser> TransformRecogniser::create(
    const std::shared_ptr<gpu::DisplayObject>& target) {
    return start(std::shared_ptr<TransformRecogniser>(new TransformRecogniser), target);
}

gpu::Point TransformRecogniser::centre() const {
    size_t n = std::min(touches().size(), kTouchesUsed);
    gpu::Point sum;
    for (size_t i = 0; i < n; ++i) {
        sum.x += touches()[i].global.x;
        sum.y += touches()[i].global.y;
    }
    return n == 0 ? sum : gpu::Point{sum.x / n, sum.y / n};
}

double TransformRecogniser::spread() const {
    if (touches().size() < kTouchesUsed)
        return 0;
    gpu::Point a = touches()[0].global, b = touches()[1].global;
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool TransformRecogniser::inUse(int id) const {
    size_t n = std::min(touches().size(), kTouchesUsed);
    for (size_t i = 0; i < n; ++i)
        if (touches()[i].id == id)
            return true;
    return false;
}

void TransformRecogniser::rebase() {
    centre_ = centre();
    spread_ = spread();
}

void TransformRecogniser::touchBegan(const gpu::Touch&) {
    rebase();
}

void TransformRecogniser::touchMoved(const gpu::Touch& touch) {
    if (!inUse(touch.id))
        return;
    gpu::Point now = centre();
    if (!began_) {
        began_ = true;
        // BEGAN carries the base centre, where the touches were before this move, while CHANGED
        // carries the new one.
        GestureEvent began(GestureEvent::BEGAN, centre_);
        if (!report(began))
            return;
    }
    double distance = spread();
    GestureEvent changed(GestureEvent::CHANGED, now);
    changed.offsetX = now.x - centre_.x;
    // Spreads of 100, 150 and 300 give scales of 1.5 and then 2, whose product is the whole zoom
    // of 3.
    changed.offsetY = now.y - centre_.y;
    // Fingers on one spot give no ratio; a zero scale would collapse the view.
    if (spread_ > 0 && distance > 0)
        changed.scale = distance / spread_;
    rebase();
    report(changed);
}

void TransformRecogniser::touchEnded(const gpu::Touch&) {
    finishIfIdle();
}

void TransformRecogniser::touchCancelled() {
    finishIfIdle();
}

void TransformRecogniser::finishIfIdle() {
    // With touches at x 0 and 100, lifting the second takes the centre from 50 to 0; the new base
    // keeps that jump out of the next offset.
    if (!touches().empty()) {
        rebase();
        return;
    }
    bool wasBusy = began_;
    began_ = false;
    if (!wasBusy)
        return;
    // No touch is left to average, so ENDED uses the centre of the last rebase.
    GestureEvent ended(GestureEvent::ENDED, centre_);
    report(ended);
}

void TransformRecogniser::reset() {
    began_ = false;
}

}  // namespace platform::gesture
