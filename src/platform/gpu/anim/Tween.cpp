/*
 * Moves a target's properties from the values they have when the first cycle begins to given end
 * values. An advance is split into cycles: each call to advanceCycle() finishes one at most and
 * returns the time left over for the next. Waiting is held as negative current time, so the start
 * delay and the pause between repeats share the same arithmetic. The target is held weakly, and
 * the tween ends without onComplete once it is gone or, while bound, disposed.
 */
#include "platform/gpu/anim/Tween.h"

#include <algorithm>
#include <map>

#include "platform/runtime/Log.h"

namespace platform::gpu {

namespace {

using Getter = double (DisplayObject::*)() const;
using Setter = void (DisplayObject::*)(double);

// Gives every animatable property the same pair of double getter and setter. "scale" takes its
// start from scaleX alone but writes through setScale.
const std::map<std::string, std::pair<Getter, Setter>>& displayProperties() {
    static const std::map<std::string, std::pair<Getter, Setter>> table{
        {"x", {&DisplayObject::x, &DisplayObject::setX}},
        {"y", {&DisplayObject::y, &DisplayObject::setY}},
        {"scaleX", {&DisplayObject::scaleX, &DisplayObject::setScaleX}},
        {"scaleY", {&DisplayObject::scaleY, &DisplayObject::setScaleY}},
        {"scale", {&DisplayObject::scaleX, &DisplayObject::setScale}},
        {"rotation", {&DisplayObject::rotation, &DisplayObject::setRotation}},
        {"alpha", {&DisplayObject::alpha, &DisplayObject::setAlpha}},
        {"pivotX", {&DisplayObject::pivotX, &DisplayObject::setPivotX}},
        {"pivotY", {&DisplayObject::pivotY, &DisplayObject::setPivotY}},
        {"width", {&DisplayObject::width, &DisplayObject::setWidth}},
        {"height", {&DisplayObject::height, &DisplayObject::setHeight}},
    };
    return table;
}

// Caps the cycles one advance may run, so a tiny cycle and a long frame cannot spin.
constexpr int kMaxCyclesPerAdvance = 1000;

}  // namespace

Tween::Tween(std::weak_ptr<void> target, double seconds, const std::string& transition)
    : target_(std::move(target)),
      transition_(Easing::get(transition)),
      totalTime_(seconds > 0 ? seconds : 0) {}

Tween& Tween::animate(const std::string& property, double endValue) {
    const auto& table = displayProperties();
    auto it = table.find(property);
    // Named properties need a live display object; without one the request is logged and the chain
    // of calls goes on.
    if (it == table.end() || display_.expired()) {
        runtime::Log::debug("Tween: cannot animate \"" + property + "\" of this target");
        return *this;
    }
    auto [get, set] = it->second;
    // The tween locks its target around every call, so the raw pointer stays valid.
    DisplayObject* d = display_.lock().get();
    return animate([d, get] { return (d->*get)(); }, [d, set](double v) { (d->*set)(v); },
                   endValue);
}

Tween& Tween::animate(std::function<double()> getter, std::function<void(double)> setter,
                      double endValue) {
    // The start value is read when the first cycle begins, so changes made to the target during
    // the delay still count.
    if (getter && setter)
        properties_.push_back({std::move(getter), std::move(setter), 0, endValue});
    return *this;
}

// Has an effect only before the first cycle, and discards any waiting already done: a delay of 2
// sets the current time to -2.
Tween& Tween::setDelay(double seconds) {
    // The delay is the stretch of negative time before the first cycle.
    if (currentCycle_ < 0)
        currentTime_ = -std::max(0.0, seconds);
    return *this;
}

// The count includes the first cycle, so 3 plays three in all; 0 repeats without end, and negative
// counts become 0.
Tween& Tween::setRepeatCount(int count) {
    repeatCount_ = std::max(0, count);
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
    repeatDelay_ = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

Tween& Tween::onStart(std::function<void()> f) {
    onStart_ = std::move(f);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> f) {
    onUpdate_ = std::move(f);
    return *this;
}

Tween& Tween::onRepeat(std::function<void()> f) {
    onRepeat_ = std::move(f);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
}

Tween& Tween::unbind() {
    bound_ = false;
    return *this;
}

// Compares ownership rather than addresses, which still works after the target has expired.
bool Tween::hasTarget(const std::weak_ptr<void>& target) const {
    return !target_.owner_before(target) && !target.owner_before(target_);
}

void Tween::advanceTime(double seconds) {
    if (seconds <= 0 || complete_)
        return;
    // Time that passes off the stage is dropped, not saved up, so the tween later resumes where it
    // stood.
    if (auto display = bound_ ? display_.lock() : nullptr) {
        if (display->isDisposed()) {
            complete_ = true;
            return;
        }
        if (!display->stage())
            return;
    }
    for (int i = 0; i < kMaxCyclesPerAdvance && seconds > 0 && !complete_; ++i)
        seconds = advanceCycle(seconds);
}

double Tween::advanceCycle(double seconds) {
    // Held for the whole cycle, so that no property call meets a destroyed target.
    auto target = target_.lock();
    if (!target) {
        complete_ = true;
        return 0;
    }
    double previous = currentTime_;
    // At 0.9 of a 1 s cycle, adding 0.3 leaves a rest of 0.1, stops the time at 1 and carries 0.2.
    // While waiting, the rest also includes the delay still to run.
    double rest = totalTime_ - currentTime_;
    double carry = seconds > rest ? seconds - rest : 0;
    currentTime_ = std::min(totalTime_, currentTime_ + seconds);
    // Still waiting, or exactly at the start, so nothing is applied yet. A zero-length tween goes
    // on, because its start is also its end.
    if (currentTime_ < 0 || (currentTime_ == 0 && totalTime_ > 0))
        return 0;

    // Runs once, as the delay ends. Later cycles reuse these start values, and reading them before
    // onStart keeps that callback's changes out of them.
    if (currentCycle_ < 0 && previous <= 0) {
        currentCycle_ = 0;
        for (auto& p : properties_)
            p.start = p.get();
        if (onStart_)
            onStart_();
    }
    double ratio = totalTime_ > 0 ? currentTime_ / totalTime_ : 1;
    // Cycles count from 0, so the odd ones run back: a quarter of the way into cycle 1 the curve
    // is read at 0.75.
    bool backwards = reverse_ && currentCycle_ % 2 == 1;
    progress_ = transition_(backwards ? 1 - ratio : ratio);
    apply();
    if (onUpdate_)
        onUpdate_();

    // The second test lets a zero-length tween finish, since without a delay its previous time
    // already equals its total.
    if ((previous < totalTime_ || totalTime_ == 0) && currentTime_ >= totalTime_) {
        // A zero-length tween plays one cycle only, whatever its repeat count.
        if ((repeatCount_ == 0 || repeatCount_ > 1) && totalTime_ > 0) {
            // A repeat delay of 0.5 sets the time to -0.5. Until that is used up, cycles return
            // early and the properties keep their last values.
            currentTime_ = -repeatDelay_;
            ++currentCycle_;
            if (repeatCount_ > 1)
                --repeatCount_;
            if (onRepeat_)
                onRepeat_();
        } else {
            // Set before the callback, so that an advance made from inside it does nothing.
            complete_ = true;
            if (onComplete_)
                onComplete_();
            return 0;
        }
    }
    return carry;
}

// End values are absolute: going from 10 to 30 at progress 0.25 sets 15. Progress above 1, from a
// curve that overshoots, carries the value past its end.
void Tween::apply() {
    for (auto& p : properties_)
        p.set(p.start + (p.end - p.start) * progress_);
}

}  // namespace platform::gpu
