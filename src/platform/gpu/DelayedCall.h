#pragma once

#include <functional>
#include <memory>

#include "platform/gpu/Animatable.h"

namespace platform::gpu {

/// Calls a function once a delay has passed on its clock, or repeatedly. With an owner, the
/// call is dropped quietly once the owner is gone.
class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> call, double delay, std::weak_ptr<void> owner = {});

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

    std::function<void()> call_;
    double delay_;
    std::weak_ptr<void> owner_;
    bool owned_;
    double currentTime_ = 0;
    int repeatCount_ = 1;
    bool complete_ = false;
};

}  // namespace platform::gpu
