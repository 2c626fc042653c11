#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace platform::tween {

/// How a tween runs. Callbacks carry their arguments in their captures; an empty one is none.
struct TweenVars {
    /// Durations and the delay count display frames instead of seconds.
    bool useFrames = false;
    /// Wait before the first cycle, in the tween's units; a timeline ignores it.
    double delay = 0.0;
    EaseFunction ease = Ease::quadOut;
    /// Extra cycles after the first; -1 repeats forever.
    int32_t repeat = 0;
    /// Every second cycle runs backwards.
    bool yoyo = false;
    std::function<void()> onStart = nullptr;
    std::function<void()> onUpdate = nullptr;
    std::function<void()> onComplete = nullptr;
    /// Runs when a timeline plays the tween back to its start.
    std::function<void()> onReverseComplete = nullptr;
};

}  // namespace platform::tween
