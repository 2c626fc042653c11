/*
 * Ties a recogniser to its display object's time on a stage and keeps the list of touches it
 * follows. watch() listens for the object being added and removed; attach() then joins the stage's
 * GestureManager and detach() leaves it. The manager calls began, moved, ended and cancelled,
 * which update touches_ before calling the subclass hook, so hooks see the current list.
 */
#include "platform/gesture/Recogniser.h"

#include <algorithm>

#include "platform/gesture/GestureManager.h"
#include "platform/gpu/display/Stage.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace platform::gesture {

Recogniser::~Recogniser() {
    added_.remove();
    removed_.remove();
    if (manager_)
        manager_->remove(this);
}

void Recogniser::watch(const std::shared_ptr<gpu::DisplayObject>& target) {
    if (!target) {
        runtime::Log::debug("gesture: a recogniser needs a display object; it stays idle");
        return;
    }
    target_ = target;
    // Weak, so that the listeners on the target don't keep the recogniser alive.
    std::weak_ptr<Recogniser> self = weak_from_this();
    added_ = target->addEventListener(gpu::DisplayObject::ADDED_TO_STAGE, [self](events::Event&) {
        if (auto r = self.lock())
            r->attach();
    });
    removed_ =
        target->addEventListener(gpu::DisplayObject::REMOVED_FROM_STAGE, [self](events::Event&) {
            if (auto r = self.lock())
                r->detach();
        });
    // The target may already be on a stage, in which case no added event would come for it now.
    attach();
}

bool Recogniser::attached() const {
    // A disposed object has lost its listeners, so it counts as gone though it may live.
    return !disposed_ && removed_.active() && !target_.expired() && manager_ &&
           manager_->connected();
}

void Recogniser::attach() {
    auto target = target_.lock();
    gpu::Stage* stage = target ? target->stage() : nullptr;
    if (disposed_ || !stage)
        return;
    // Leaves any former manager and drops its touches, so the recogniser is fed by one manager at
    // a time.
    detach();
    auto manager = GestureManager::forStage(*stage);
    if (!manager)
        return;
    manager->add(shared_from_this());
    manager_ = std::move(manager);
}

void Recogniser::detach() {
    if (manager_)
        manager_->remove(this);
    manager_.reset();
    // Read before the clear, since reset() is due only when touches were in progress, and it
    // expects touches() to be empty.
    bool busy = !touches_.empty();
    touches_.clear();
    if (busy)
        reset();
}

void Recogniser::dispose() {
    detach();
    // From here attach() returns early, so the recogniser can't rejoin a stage.
    disposed_ = true;
    added_.remove();
    removed_.remove();
    removeEventListeners();
}

events::ListenerHandle Recogniser::on(const std::string& type,
                                      std::function<void(const GestureEvent&)> handler) {
    return addEventListener(type, [handler = std::move(handler)](events::Event& e) {
        handler(static_cast<const GestureEvent&>(e));
    });
}

double Recogniser::now() {
    runtime::RunLoop* loop = runtime::RunLoop::current();
    return loop ? loop->now() : 0.0;
}

bool Recogniser::report(GestureEvent& event) {
    dispatchEvent(event);
    // Asked after the handlers ran, as one of them may have disposed the recogniser or taken its
    // object off the stage.
    return attached();
}

gpu::Touch* Recogniser::find(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](auto& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void Recogniser::began(const gpu::Touch& touch) {
    touches_.push_back(touch);
    touchBegan(touch);
}

void Recogniser::moved(const gpu::Touch& touch) {
    gpu::Touch* t = find(touch.id);
    // Touches dropped by detach() are no longer found, so a late move is ignored.
    if (!t)
        return;
    *t = touch;
    touchMoved(touch);
}

void Recogniser::ended(const gpu::Touch& touch) {
    if (!find(touch.id))
        return;
    // Removed before the hook, so touches() holds only the fingers still down: lifting one of two
    // leaves 1.
    std::erase_if(touches_, [&](auto& t) { return t.id == touch.id; });
    touchEnded(touch);
}

void Recogniser::cancelled(int id) {
    if (!find(id))
        return;
    std::erase_if(touches_, [id](auto& t) { return t.id == id; });
    touchCancelled();
}

}  // namespace platform::gesture
