#include "game/hidden_objects/utils/executeAfterFrames.h"

#include <memory>

#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::utils {

namespace {

struct FrameDelay {
    std::function<void()> callback;
    int numTimes = 0;
    int counter = 0;
    platform::runtime::LoopHandle step;
};

}  // namespace

void executeAfterFrames(std::function<void()> callback, int numTimes) {
    auto* loop = platform::runtime::RunLoop::current();
    if (loop == nullptr || !callback)
        return;
    if (numTimes < 0) {
        platform::runtime::Log::debug("executeAfterFrames: negative frame count taken as 0");
        numTimes = 0;
    }
    auto delay = std::make_shared<FrameDelay>();
    delay->callback = std::move(callback);
    delay->numTimes = numTimes;
    // The step holds the delay and the delay the step's handle, which owns nothing of the
    // step: cancelling the handle drops the step and with it the delay.
    delay->step = loop->addFrameStep(platform::runtime::FramePhase::Frame, [delay](double) {
        if (delay->counter++ != delay->numTimes)
            return;
        auto callback = std::move(delay->callback);
        delay->step.cancel();
        callback();
    });
}

}  // namespace hidden_objects::utils
