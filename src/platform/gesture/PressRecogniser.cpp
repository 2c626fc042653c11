/*
 * Notes where and when a lone finger went down, for measuring the gesture.
 */
#include "platform/gesture/PressRecogniser.h"

namespace platform::gesture {

void PressRecogniser::touchBegan(const gpu::Touch& touch) {
    // The new touch is already counted, so 2 means a second finger.
    if (touches().size() > 1) {
        done_ = true;
        return;
    }
    pressedAt_ = touch.global;
    pressedTime_ = now();
    done_ = false;
}

}  // namespace platform::gesture
