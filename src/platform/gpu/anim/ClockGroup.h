#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/anim/AnimationClock.h"

namespace platform::gpu {

/// One owner's share of an animation clock: what it adds through the group it can purge
/// without touching anyone else's entries, and the group purges them when it goes away.
/// Outliving the clock is safe.
class ClockGroup {
public:
    explicit ClockGroup(AnimationClock& clock);
    ~ClockGroup() { purge(); }
    ClockGroup(const ClockGroup&) = delete;
    ClockGroup& operator=(const ClockGroup&) = delete;

    void add(std::shared_ptr<Animatable> object);
    std::shared_ptr<DelayedCall> delayedCall(std::function<void()> call, double delay,
                                             std::weak_ptr<void> owner = {});
    /// A display object as owner binds the call to it (see DelayedCall).
    template <class T>
    std::shared_ptr<DelayedCall> delayedCall(std::function<void()> call, double delay,
                                             const std::shared_ptr<T>& owner) {
        AnimationClock* c = clock();
        return c ? c->delayedCall(std::move(call), delay, owner, group_) : nullptr;
    }
    template <class T>
    std::shared_ptr<Tween> tween(const std::shared_ptr<T>& target, double seconds,
                                 const std::string& transition,
                                 const std::vector<std::pair<std::string, double>>& properties) {
        AnimationClock* c = clock();
        return c ? c->tween(target, seconds, transition, properties, group_) : nullptr;
    }
    /// Removes this group's entries from the clock.
    void purge();
    /// The clock, or null once it is gone.
    AnimationClock* clock() const;
    AnimationClock::Group id() const { return group_; }

private:
    std::weak_ptr<AnimationClock*> clock_;
    AnimationClock::Group group_;
};

}  // namespace platform::gpu
