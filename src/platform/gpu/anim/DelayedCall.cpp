#include "platform/gpu/anim/DelayedCall.h"

#include <algorithm>

#include "platform/gpu/display/DisplayObject.h"

namespace platform::gpu {

namespace {
// Caps the calls one advance may make, so a zero delay repeating for ever cannot spin.
constexpr int kMaxCallsPerAdvance = 1000;
}  // namespace

DelayedCall::DelayedCall(std::function<void()> call, double delay, std::weak_ptr<void> owner)
    : call_(std::move(call)),
      delay_(std::max(0.0, delay)),
      owner_(std::move(owner)),
      // An owner was given when the weak pointer names a control block, live or not.
      owned_(owner_.owner_before(std::weak_ptr<void>{}) ||
             std::weak_ptr<void>{}.owner_before(owner_)) {}

DelayedCall& DelayedCall::setRepeatCount(int count) {
    repeatCount_ = std::max(0, count);
    return *this;
}

DelayedCall& DelayedCall::bindTo(std::weak_ptr<const DisplayObject> object) {
    bound_ = std::move(object);
    return *this;
}

DelayedCall& DelayedCall::unbind() {
    bound_.reset();
    return *this;
}

bool DelayedCall::ownerGone() const {
    return owned_ && owner_.expired();
}

bool DelayedCall::boundDisposed() const {
    auto object = bound_.lock();
    return object && object->isDisposed();
}

bool DelayedCall::boundOffStage() const {
    auto object = bound_.lock();
    return object && !object->stage();
}

void DelayedCall::advanceTime(double seconds) {
    if (complete_)
        return;
    if (boundDisposed()) {
        complete_ = true;
        return;
    }
    if (boundOffStage())
        return;
    currentTime_ += std::max(0.0, seconds);
    for (int i = 0; i < kMaxCallsPerAdvance && currentTime_ >= delay_ && !complete_; ++i) {
        if (ownerGone()) {
            complete_ = true;
            return;
        }
        bool again = repeatCount_ == 0 || repeatCount_ > 1;
        if (again) {
            if (repeatCount_ > 1)
                --repeatCount_;
            currentTime_ -= delay_;
        } else {
            complete_ = true;
        }
        // Copied: the call may destroy the last reference to this object's clock entry.
        auto call = call_;
        if (call)
            call();
        // A zero delay repeating for ever calls once a frame.
        if (delay_ == 0)
            break;
    }
}

}  // namespace platform::gpu
