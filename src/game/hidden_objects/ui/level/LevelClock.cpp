/*
 * Gives the level's animations access to the display's clock and makes sure their named
 * transitions exist first. Both functions yield null without a running display, so callers must
 * test the result.
 */
#include "game/hidden_objects/ui/level/LevelClock.h"

#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::ui::level {

namespace {

void registerTransitions() {
    using platform::gpu::Easing;
    using platform::tween::Ease;
    // The static's initialiser runs once, on the first levelClock call, so later calls register
    // nothing again.
    static const bool done = [] {
        Easing::registerTransition(EASE_IN_OUT_SINE, Ease::sineInOut);
        Easing::registerTransition(EASE_IN_QUAD, Ease::quadIn);
        Easing::registerTransition(EASE_IN_EXPO, Ease::expoIn);
        Easing::registerTransition(EASE_OUT_QUINT, Ease::quintOut);
        return true;
    }();
    (void)done;
}

}  // namespace

platform::gpu::AnimationClock* levelClock() {
    registerTransitions();
    auto* display = platform::gpu::GpuRuntime::current();
    return display ? &display->clock() : nullptr;
}

std::unique_ptr<platform::gpu::ClockGroup> newClockGroup() {
    auto* clock = levelClock();
    return clock ? std::make_unique<platform::gpu::ClockGroup>(*clock) : nullptr;
}

}  // namespace hidden_objects::ui::level
