#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Subscribers.h"

namespace platform::runtime {

/// One pointer happening, in stage pixels. The desktop mouse acts as touch 0; fingers of a
/// touch screen are touches 1 and up.
struct PointerEvent {
    enum class Kind {
        Down,    ///< a touch begins (mouse button pressed)
        Move,    ///< a touch moves while down
        Up,      ///< a touch ends
        Hover,   ///< the mouse moves with no button down
        Wheel,   ///< the mouse wheel turns; positive away from the user
        Cancel,  ///< every touch in progress ends where it is (the window lost focus)
    };

    Kind kind = Kind::Move;
    int id = 0;
    double x = 0;
    double y = 0;
    double wheelDelta = 0;
};

/// The pointer queue: the window and scenario runs push events, display trees subscribe.
/// Events queue up and reach the listeners in order during the frame's input phase.
class Input {
public:
    using Listener = Subscribers<PointerEvent>::Listener;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The process's queue, the one the window feeds.
    static Input& instance();

    /// Queues an event for the next delivery.
    void push(const PointerEvent& event);
    /// Hands every queued event to every listener, oldest first. Events pushed by a listener
    /// wait for the next delivery.
    void deliver();
    /// Delivers the queue in each frame's input phase of the loop.
    [[nodiscard]] LoopHandle deliverEachFrame(RunLoop& loop);

    /// Adds a listener; the handle removes it.
    [[nodiscard]] LoopHandle subscribe(Listener listener);

    size_t queued() const { return queue_.size(); }
    size_t listeners() const;
    /// Where the pointer last was, in stage pixels (the desktop's mouse position).
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }

private:
    std::vector<PointerEvent> queue_;
    Subscribers<PointerEvent> listeners_;
    double pointerX_ = 0;
    double pointerY_ = 0;
};

}  // namespace platform::runtime
