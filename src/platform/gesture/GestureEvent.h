#pragma once

#include <optional>
#include <string>

#include "platform/events/Event.h"
#include "platform/gesture/SwipeDirection.h"
#include "platform/gpu/geom/Point.h"

namespace platform::gesture {

/// What a recogniser reports. Discrete gestures (tap, swipe) send one RECOGNIZED event;
/// the transform sends BEGAN, then CHANGED for every move, then ENDED. Positions and
/// offsets are in stage coordinates. The event does not bubble.
class GestureEvent : public events::Event {
public:
    /// A tap or a swipe happened.
    static constexpr const char* RECOGNIZED = "gestureRecognized";
    /// A transform started: the first move of its touches (no offset, scale 1).
    static constexpr const char* BEGAN = "gestureBegan";
    /// A transform moved: offset and scale since the previous change.
    static constexpr const char* CHANGED = "gestureChanged";
    /// A transform's last touch was lifted (no offset, scale 1).
    static constexpr const char* ENDED = "gestureEnded";

    GestureEvent(std::string type, gpu::Point location)
        : Event(std::move(type)), location(location) {}

    /// Tap: where the finger was lifted. Swipe: where it was recognised. Transform: the
    /// centre of its touches.
    gpu::Point location;
    /// Swipe: the distance from the press along the swipe's axis (0 on the other axis).
    /// Transform: the move of the centre since the previous change.
    double offsetX = 0;
    double offsetY = 0;
    /// Transform: the distance between two touches over that of the previous change; 1
    /// with one touch.
    double scale = 1;
    /// Swipe only.
    std::optional<SwipeDirection> direction;
};

}  // namespace platform::gesture
