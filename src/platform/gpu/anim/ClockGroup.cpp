/*
 * Forwards additions and purges to an animation clock under a group id taken at construction. Each
 * call first looks up the clock through its weak token, so once the clock is gone additions are
 * dropped, delayed calls come back null and purging does nothing.
 */
#include "platform/gpu/anim/ClockGroup.h"

namespace platform::gpu {

ClockGroup::ClockGroup(AnimationClock& clock)
    : clock_(clock.token()), group_(clock.createGroup()) {}

AnimationClock* ClockGroup::clock() const {
    auto token = clock_.lock();
    return token ? *token : nullptr;
}

void ClockGroup::add(std::shared_ptr<Animatable> object) {
    if (AnimationClock* c = clock())
        c->add(std::move(object), group_);
}

std::shared_ptr<DelayedCall> ClockGroup::delayedCall(std::function<void()> call, double delay,
                                                     std::weak_ptr<void> owner) {
    AnimationClock* c = clock();
    return c ? c->delayedCall(std::move(call), delay, std::move(owner), group_) : nullptr;
}

void ClockGroup::purge() {
    if (AnimationClock* c = clock())
        c->purgeGroup(group_);
}

}  // namespace platform::gpu
