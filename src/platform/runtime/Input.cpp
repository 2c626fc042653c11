#include "platform/runtime/Input.h"

#include <algorithm>

#include "platform/runtime/ErrorHook.h"

namespace platform::runtime {

Input::Input() : listeners_(std::make_shared<Listeners>()) {}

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
        // A listener may subscribe or unsubscribe others; call over a snapshot and skip
        // those removed meanwhile.
        auto snapshot = listeners_->entries;
        for (const auto& entry : snapshot) {
            const auto& live = listeners_->entries;
            bool present = std::any_of(live.begin(), live.end(),
                                       [&](const Entry& l) { return l.id == entry.id; });
            if (present)
                ErrorHook::guard([&] { (*entry.fn)(e); });
        }
    }
}

LoopHandle Input::deliverEachFrame(RunLoop& loop) {
    return loop.addFrameStep(FramePhase::Input, [this](double) { deliver(); });
}

LoopHandle Input::subscribe(Listener listener) {
    uint64_t id = listeners_->nextId++;
    listeners_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    std::weak_ptr<Listeners> weak = listeners_;
    return LoopHandle([weak, id] {
        if (auto l = weak.lock())
            std::erase_if(l->entries, [id](const Entry& e) { return e.id == id; });
    });
}

size_t Input::listeners() const {
    return listeners_->entries.size();
}

}  // namespace platform::runtime
