#pragma once

#include "platform/events/Event.h"
#include "platform/gpu/geom/Point.h"

namespace platform::gpu {

class DisplayObject;

/// The mouse wheel turned over an object, bubbling from the topmost touchable object under
/// the pointer (the stage when there is none). It carries where the pointer was, so that a
/// zoom can keep the point under it in place.
class WheelEvent : public events::Event {
public:
    static constexpr const char* WHEEL = "mouseWheel";

    WheelEvent(double delta, Point stagePosition)
        : Event(WHEEL, true), delta_(delta), stagePosition_(stagePosition) {}

    /// Positive when the wheel turns away from the user.
    double delta() const { return delta_; }
    Point stagePosition() const { return stagePosition_; }
    /// The pointer in the space of an object.
    Point getLocation(const DisplayObject& space) const;

private:
    double delta_;
    Point stagePosition_;
};

}  // namespace platform::gpu
