/*
 * Moves one playhead, time_, over a set of tweens and gives each its own local time. The clock
 * calls step, which shifts the playhead by dt in the current direction, while seek sets it
 * outright; both end in renderAt, which clamps it to 0..duration() and passes every child the
 * playhead minus its position. The clock lets go of a timeline once finished() is true, so add and
 * seek schedule it again.
 */
#include "platform/tween/Timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace platform::tween {

namespace {
// Fractional positions (5.4, 13.5 frames) sum to ends a hair off; closer counts as there.
constexpr double kEpsilon = 1e-9;
}  // namespace

std::shared_ptr<Timeline> Timeline::create() {
    std::shared_ptr<Timeline> timeline(new Timeline());
    timeline->schedule();
    return timeline;
}

bool Timeline::add(std::shared_ptr<Tween> tween, double position) {
    if (!tween)
        return false;
    if (tween->inTimeline_) {
        runtime::Log::debug("Timeline: a tween already placed in a timeline is not added again");
        return false;
    }
    // Seconds would be read as frames: the tween would play sixty times too slowly.
    if (!tween->useFrames()) {
        runtime::Log::debug(
            "Timeline: refused a tween timed in seconds; a timeline counts frames, so make its "
            "tweens with useFrames");
        return false;
    }
    // This flag makes the tween's finished() true, so the clock skips and drops it and only this
    // timeline moves it.
    tween->inTimeline_ = true;
    children_.push_back({std::move(tween), std::isfinite(position) ? position : 0.0});
    // An empty timeline counts as finished, so the clock may have let it go since create().
    schedule();
    return true;
}

bool Timeline::append(std::shared_ptr<Tween> tween, double offset) {
    return add(std::move(tween), duration() + offset);
}

void Timeline::addStaggered(const std::vector<std::shared_ptr<Tween>>& tweens, double stagger) {
    // Read once, since each add can move the end: from 10 with a stagger of 2, three tweens go to
    // 10, 12 and 14.
    double start = duration();
    for (size_t k = 0; k < tweens.size(); ++k)
        add(tweens[k], start + k * stagger);
}

void Timeline::play() {
    reversed_ = false;
    resume();
}

void Timeline::reverse() {
    reversed_ = true;
    resume();
}

void Timeline::seek(double frames) {
    renderAt(frames, false);
    schedule();
}

double Timeline::duration() const {
    double end = 0.0;
    // The latest end counts, not the sum: 10 frames at 0 and 5 frames at 12 give 17.
    for (const auto& c : children_)
        end = std::max(end, c.position + c.tween->totalDuration());
    return end;
}

double Timeline::progress() const {
    double d = duration();
    return d > 0.0 ? time_ / d : 0.0;
}

void Timeline::step(double dt) {
    if (killed_ || paused_)
        return;
    renderAt(reversed_ ? time_ - dt : time_ + dt, true);
}

bool Timeline::finished() const {
    if (killed_)
        return true;
    return reversed_ ? time_ <= 0.0 : time_ >= duration();
}

void Timeline::killTweensOf(const void* key) {
    for (const auto& c : children_)
        c.tween->killTweensOf(key);
}

void Timeline::renderAt(double t, bool runCallbacks) {
    if (killed_ || !std::isfinite(t))
        return;
    double d = duration();
    t = std::clamp(t, 0.0, d);
    // Snapping to the exact ends lets finished() and the callback tests below compare without a
    // tolerance.
    if (d - t < kEpsilon)
        t = d;
    if (t < kEpsilon)
        t = 0.0;
    double previous = time_;
    time_ = t;
    // Callbacks may drop the owner's reference, kill tweens or add new ones.
    auto self = shared_from_this();
    auto children = children_;
    // Backwards, later tweens give way first, so a property shared by two ends where the
    // earlier one left it.
    if (t < previous)
        std::reverse(children.begin(), children.end());
    for (const auto& c : children) {
        if (killed_)
            return;
        // With the playhead at 6, a child at 10 gets -4, which the tween clamps to 0; a to-tween
        // with a length then still has not read its start values.
        c.tween->renderAt(t - c.position, runCallbacks);
    }
    if (!runCallbacks || killed_)
        return;
    // Comparing with previous fires this only on arrival. reversed_ is read after the children
    // ran, so a reverse() from one of their callbacks suppresses it.
    if (t == d && previous < d && !reversed_) {
        if (onComplete_)
            onComplete_();
    } else if (t == 0.0 && previous > 0.0 && reversed_) {
        if (onReverseComplete_)
            onReverseComplete_();
    }
}

}  // namespace platform::tween
