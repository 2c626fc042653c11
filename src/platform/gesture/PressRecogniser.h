#pragma once

#include "platform/gesture/Recogniser.h"

namespace platform::gesture {

/// The common part of the one-finger gestures measured from their press (tap, swipe): a
/// second finger, a vanished touch or a finished gesture make it wait until every finger
/// is up and a new press begins.
class PressRecogniser : public Recogniser {
public:
    /// Milliseconds the gesture may take from its press.
    double maxDuration() const { return maxDuration_; }
    void setMaxDuration(double ms) { maxDuration_ = ms; }

protected:
    explicit PressRecogniser(double maxDuration) : maxDuration_(maxDuration) {}

    void touchBegan(const gpu::Touch& touch) final;
    void touchCancelled() final { done_ = true; }
    void reset() final { done_ = false; }

    gpu::Point pressedAt() const { return pressedAt_; }
    bool overTime() const { return now() - pressedTime_ > maxDuration_; }
    /// Failed or recognised: nothing more until the next press.
    bool done() const { return done_; }
    void finish() { done_ = true; }

private:
    double maxDuration_;
    gpu::Point pressedAt_;
    double pressedTime_ = 0;
    bool done_ = false;
};

}  // namespace platform::gesture
