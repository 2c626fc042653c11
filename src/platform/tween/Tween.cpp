#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Log.h"

namespace platform::tween {

namespace {
// Frame times summed in floating point land a hair short of a whole duration; closer than
// this counts as there, so a 0.5 s tween ends on the frame at 500 ms.
constexpr double kEpsilon = 1e-9;
}  // namespace

std::shared_ptr<Tween> Tween::to(TweenTarget target, double duration,
                                 std::vector<TweenProperty> properties, TweenVars vars) {
    return make(std::move(target), duration, std::move(properties), std::move(vars), false);
}

std::shared_ptr<Tween> Tween::from(TweenTarget target, double duration,
                                   std::vector<TweenProperty> properties, TweenVars vars) {
    return make(std::move(target), duration, std::move(properties), std::move(vars), true);
}

std::shared_ptr<Tween> Tween::make(TweenTarget target, double duration,
                                   std::vector<TweenProperty> properties, TweenVars vars,
                                   bool isFrom) {
    std::shared_ptr<Tween> tween(
        new Tween(std::move(target), duration, std::move(properties), std::move(vars), isFrom));
    tween->schedule();
    return tween;
}

Tween::Tween(TweenTarget target, double duration, std::vector<TweenProperty> properties,
             TweenVars vars, bool isFrom)
    : target_(std::move(target)),
      duration_(std::isfinite(duration) ? std::max(0.0, duration) : 0.0),
      vars_(std::move(vars)) {
    if (!vars_.ease)
        vars_.ease = Ease::quadOut;
    if (!std::isfinite(vars_.delay))
        vars_.delay = 0.0;
    vars_.repeat = std::max(-1, vars_.repeat);
    for (auto& p : properties) {
        if (p.get && p.set) {
            channels_.push_back({std::move(p)});
        } else {
            runtime::Log::debug("Tween: a property without a getter or a setter is skipped");
        }
    }
    if (!isFrom)
        return;
    if (target_.gone()) {
        kill();
        return;
    }
    for (auto& c : channels_) {
        c.end = c.property.get();
        c.start = c.property.value;
    }
    started_ = true;
    rendered_ = true;
    apply(0.0);
}

double Tween::totalDuration() const {
    if (duration_ <= 0.0)
        return 0.0;
    if (vars_.repeat < 0)
        return std::numeric_limits<double>::infinity();
    return duration_ * (static_cast<double>(vars_.repeat) + 1.0);
}

void Tween::step(double dt) {
    if (killed_ || paused_)
        return;
    if (target_.gone()) {
        kill();
        return;
    }
    // A tween bound to a display object off the stage waits, its delay included.
    if (target_.offStage())
        return;
    if (waited_ < vars_.delay) {
        waited_ += dt;
        if (waited_ < vars_.delay - kEpsilon)
            return;
        dt = std::max(0.0, waited_ - vars_.delay);
        waited_ = vars_.delay;
    }
    renderAt(time_ + dt);
}

bool Tween::finished() const {
    return killed_ || inTimeline_ || ended_;
}

void Tween::killTweensOf(const void* key) {
    if (target_.key() == key)
        kill();
}

void Tween::renderAt(double t, bool runCallbacks) {
    if (killed_)
        return;
    double total = totalDuration();
    t = std::clamp(t, 0.0, total);
    if (total - t < kEpsilon)
        t = total;
    double previous = time_;
    // A from-tween of no length is shown at its start when made and still has to end.
    bool endPending = t == total && !ended_;
    if (rendered_ && t == previous && !endPending)
        return;
    // A to-tween reads its start values only when it first moves off its start.
    if (!started_ && t <= 0.0 && total > 0.0)
        return;
    if (target_.gone()) {
        kill();
        return;
    }
    if (!started_) {
        for (auto& c : channels_) {
            c.start = c.property.get();
            c.end = c.property.value;
        }
        started_ = true;
    }
    bool wasRendered = rendered_;
    time_ = t;
    rendered_ = true;
    ended_ = t == total;
    apply(progressAt(t));
    if (!runCallbacks)
        return;
    // A callback may drop the last other reference to this tween.
    auto self = shared_from_this();
    if ((previous == 0.0 || !wasRendered) && t > 0.0)
        call(vars_.onStart);
    call(vars_.onUpdate);
    if (endPending) {
        call(vars_.onComplete);
    } else if (t == 0.0 && previous > 0.0) {
        call(vars_.onReverseComplete);
    }
}

double Tween::progressAt(double t) const {
    if (duration_ <= 0.0)
        return 1.0;
    double cycle;
    double local;
    if (t >= totalDuration()) {
        cycle = vars_.repeat;
        local = duration_;
    } else {
        cycle = std::floor(t / duration_);
        local = t - cycle * duration_;
    }
    double p = local / duration_;
    bool backwards = vars_.yoyo && std::fmod(cycle, 2.0) == 1.0;
    return backwards ? 1.0 - p : p;
}

void Tween::apply(double progress) {
    double eased = vars_.ease(progress);
    for (auto& c : channels_) {
        // The ends are set exactly, so a tween lands on its values and comes back to its start.
        double v = eased == 0.0   ? c.start
                   : eased == 1.0 ? c.end
                                  : c.start + (c.end - c.start) * eased;
        c.property.set(v);
        if (killed_)
            return;
    }
}

void Tween::call(const std::function<void()>& callback) {
    if (callback && !killed_)
        callback();
}

}  // namespace platform::tween
