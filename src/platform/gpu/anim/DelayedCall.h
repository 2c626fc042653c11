#pragma once

#include <functional>
#include <memory>

#include "platform/gpu/anim/Animatable.h"

namespace platform::gpu {

class DisplayObject;

/// Calls a function once a delay has passed on its clock, or repeatedly. With an owner, the
/// call is dropped quietly once the owner is gone. Bound to a display object, it waits while
/// the object is off the stage and ends quietly once the object is disposed.
class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> call, double delay, std::weak_ptr<void> owner = {});

    /// Binds the call to a display object (the clock does so for display owners).
    DelayedCall& bindTo(std::weak_ptr<const DisplayObject> object);
    /// Runs on whatever the bound object's stage and disposal.
    DelayedCall& unbind();

    /// Calls to make; 0 repeats for ever.
    DelayedCall& setRepeatCount(int count);
    int repeatCount() const { return repeatCount_; }
    double delay() const { return delay_; }
    double currentTime() const { return currentTime_; }

    void advanceTime(double seconds) override;
    bool isComplete() const { return complete_; }
    bool isFinished() const override { return complete_; }

private:
    bool ownerGone() const;
    /// Whether the bound object is disposed (ends the call) or off the stage (holds it).
    bool boundDisposed() const;
    bool boundOffStage() const;

    std::function<void()> call_;
    double delay_;
    std::weak_ptr<void> owner_;
    bool owned_;
    std::weak_ptr<const DisplayObject> bound_;
    double currentTime_ = 0;
    int repeatCount_ = 1;
    bool complete_ = false;
};

}  // namespace platform::gpu
