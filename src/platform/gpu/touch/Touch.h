#pragma once

#include <memory>

#include "platform/gpu/geom/Point.h"
#include "platform/gpu/touch/TouchPhase.h"

namespace platform::gpu {

class DisplayObject;

/// One finger or pointer: where it is and was in stage coordinates, its phase, and the
/// object it was pressed on (or hovers over), held weakly.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point global;
    Point previousGlobal;
    std::weak_ptr<DisplayObject> target;

    /// The position in the space of an object.
    Point getLocation(const DisplayObject& space) const;
    Point getPreviousLocation(const DisplayObject& space) const;
    /// The move since the previous position, in the space of an object.
    Point getMovement(const DisplayObject& space) const;
    /// True when the target is the object or one of its descendants.
    bool isTouching(const DisplayObject& object) const;
};

}  // namespace platform::gpu
