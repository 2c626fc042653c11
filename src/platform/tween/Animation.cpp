/*
 * Clears the pause and hands the animation to the shared clock unless it is already marked as
 * scheduled.
 */
#include "platform/tween/Animation.h"

#include "platform/tween/TweenClock.h"

namespace platform::tween {

void Animation::resume() {
    paused_ = false;
    schedule();
}

void Animation::schedule() {
    if (!scheduled_)
        TweenClock::shared().add(shared_from_this());
}

}  // namespace platform::tween
