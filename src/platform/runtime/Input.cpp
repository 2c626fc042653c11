/*
 * Queues pointer events and sends them to the subscribers when delivered, updating the pointer
 * position before each send so that a listener reads the position of the event it is handling.
 */
#include "platform/runtime/Input.h"

namespace platform::runtime {

Input::Input() = default;

Input::~Input() = default;

Input& Input::instance() {
    static Input input;
    return input;
}

void Input::push(const PointerEvent& event) {
    queue_.push_back(event);
}

void Input::deliver() {
    std::vector<PointerEvent> events;
    events.swap(queue_);
    for (const auto& e : events) {
        pointerX_ = e.x;
        pointerY_ = e.y;
        listeners_.send(e);
    }
}

LoopHandle Input::deliverEachFrame(RunLoop& loop) {
    // The step holds this, so its handle must be dropped before the Input goes away.
    return loop.addFrameStep(FramePhase::Input, [this](double) { deliver(); });
}

LoopHandle Input::subscribe(Listener listener) {
    return listeners_.subscribe(std::move(listener));
}

size_t Input::listeners() const {
    return listeners_.size();
}

}  // namespace platform::runtime
