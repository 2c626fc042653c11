#pragma once

#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/runtime/RunLoop.h"

namespace platform::runtime {

/// A runtime timer on the run loop. Dispatches "timer" at each tick and "timerComplete"
/// after the last one. The tick count is kept across stop and start; reset clears it.
/// The delay and the repeat count may change while it runs.
class Timer : public events::EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    /// repeatCount 0 repeats forever.
    explicit Timer(double delayMs, int32_t repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    /// Stops and sets the tick count back to 0.
    void reset();

    bool running() const { return running_; }
    double delay() const { return delay_; }
    /// A new delay takes effect from now: the next tick comes one new delay after the change.
    void setDelay(double delayMs);
    int32_t repeatCount() const { return repeatCount_; }
    /// A count at or below the ticks already done stops the timer with its completion.
    void setRepeatCount(int32_t count);
    int32_t currentCount() const { return currentCount_; }

private:
    void arm();
    void tick();

    double delay_;
    int32_t repeatCount_;
    int32_t currentCount_ = 0;
    bool running_ = false;
    LoopHandle pending_;
    // Expires with the timer, so a tick can tell that a listener destroyed it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::runtime
