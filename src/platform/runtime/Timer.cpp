#include "platform/runtime/Timer.h"

#include <algorithm>
#include <stdexcept>

namespace platform::runtime {

namespace {
// The runtime refuses delays below one millisecond; keep a floor so a timer cannot spin.
constexpr double kMinDelay = 1.0;
}  // namespace

Timer::Timer(double delayMs, int32_t repeatCount)
    : delay_(std::max(kMinDelay, delayMs)), repeatCount_(std::max(0, repeatCount)) {}

Timer::~Timer() = default;

void Timer::start() {
    if (running_)
        return;
    if (repeatCount_ > 0 && currentCount_ >= repeatCount_)
        return;
    running_ = true;
    arm();
}

void Timer::stop() {
    running_ = false;
    pending_.cancel();
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setDelay(double delayMs) {
    delay_ = std::max(kMinDelay, delayMs);
    if (running_)
        arm();
}

void Timer::setRepeatCount(int32_t count) {
    repeatCount_ = std::max(0, count);
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        stop();
        dispatchEventWith(TIMER_COMPLETE);
    }
}

void Timer::arm() {
    auto* loop = RunLoop::current();
    if (!loop)
        throw std::logic_error("Timer started with no run loop");
    pending_ = loop->callLater(delay_, [this] { tick(); });
}

void Timer::tick() {
    pending_.release();
    ++currentCount_;
    bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    if (last) {
        running_ = false;
    } else {
        arm();
    }
    // A listener may stop, restart, retime or destroy this timer: nothing of it is used after
    // a dispatch without checking that it is still alive.
    std::weak_ptr<bool> alive = alive_;
    dispatchEventWith(TIMER);
    if (alive.expired())
        return;
    if (last && currentCount_ >= repeatCount_ && !running_)
        dispatchEventWith(TIMER_COMPLETE);
}

}  // namespace platform::runtime
