#pragma once

#include "platform/events/Event.h"
#include "platform/gpu/display/DisplayObject.h"

namespace platform::gpu {

/// Sent to every object on the stage that listens, once a frame.
class EnterFrameEvent : public events::Event {
public:
    explicit EnterFrameEvent(double passedTime)
        : Event(DisplayObject::ENTER_FRAME), passedTime(passedTime) {}

    /// Seconds since the previous frame.
    double passedTime;
};

}  // namespace platform::gpu
