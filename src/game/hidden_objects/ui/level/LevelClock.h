#pragma once

#include <memory>

#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/anim/ClockGroup.h"

namespace hidden_objects::ui::level {

/// The GPU display's animation clock, or null when no display runs.
platform::gpu::AnimationClock* levelClock();
/// Transitions the level's animations use besides the clock's own.
inline constexpr const char* EASE_IN_OUT_SINE = "easeInOutSine";
inline constexpr const char* EASE_IN_QUAD = "easeInQuad";
inline constexpr const char* EASE_IN_EXPO = "easeInExpo";
inline constexpr const char* EASE_OUT_QUINT = "easeOutQuint";

/// A fresh group on that clock for one owner's animations; null when no display runs.
std::unique_ptr<platform::gpu::ClockGroup> newClockGroup();

}  // namespace hidden_objects::ui::level
