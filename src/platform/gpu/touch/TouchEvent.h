#pragma once

#include <optional>
#include <vector>

#include "platform/events/Event.h"
#include "platform/gpu/touch/Touch.h"

namespace platform::gpu {

/// A change of one touch, bubbling from its target to the root. It carries every current
/// touch: the one that changed with its phase, the others as stationary.
class TouchEvent : public events::Event {
public:
    static constexpr const char* TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches)
        : Event(TOUCH, true), touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }
    /// The touches on the object or its descendants, optionally of one phase only.
    std::vector<const Touch*> getTouches(const DisplayObject& object,
                                         std::optional<TouchPhase> phase = {}) const;
    /// The first such touch, or null; id -1 takes any.
    const Touch* getTouch(const DisplayObject& object, std::optional<TouchPhase> phase = {},
                          int id = -1) const;
    /// True when any touch is on the object or its descendants.
    bool interactsWith(const DisplayObject& object) const;

private:
    std::vector<Touch> touches_;
};

}  // namespace platform::gpu
