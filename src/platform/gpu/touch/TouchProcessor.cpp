/*
 * Keeps the list of pressed and hovering touches and turns each report into a TouchEvent for one
 * target. The target is found by hit test when a touch begins and then kept until its end, while a
 * hover is tested anew on each report. Changes are made to the list first, then a snapshot is
 * sent. Handlers run inside that send and may report touches again, so code here must not use
 * pointers into the list after a dispatch.
 */
#include "platform/gpu/touch/TouchProcessor.h"

#include <algorithm>

#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchEvent.h"

namespace platform::gpu {

Touch* TouchProcessor::find(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](auto& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void TouchProcessor::handleTouch(int id, TouchPhase phase, double x, double y) {
    Point at{x, y};
    switch (phase) {
        case TouchPhase::Began:
            begin(id, at);
            break;
        case TouchPhase::Moved:
            // A move for an unknown id or a hovering pointer is dropped, as no press has fixed its
            // target.
            if (Touch* t = find(id); t && t->phase != TouchPhase::Hover) {
                t->previousGlobal = t->global;
                t->global = at;
                t->phase = TouchPhase::Moved;
                // A copy, because a handler may change touches_ and leave t dangling.
                Touch changed = *t;
                dispatch(changed, changed.target.lock());
            }
            break;
        case TouchPhase::Ended:
            end(id, at);
            break;
        case TouchPhase::Hover:
            hover(id, at);
            break;
        case TouchPhase::Stationary:
            // Nothing changed, so there is nothing to tell.
            break;
    }
}

bool TouchProcessor::overHandCursor() const {
    for (const auto& t : touches_) {
        if (t.phase != TouchPhase::Hover)
            continue;
        auto target = t.target.lock();
        // A parent's hand cursor counts for its children too.
        for (const DisplayObject* o = target.get(); o; o = o->parent())
            if (o->useHandCursor())
                return true;
    }
    return false;
}

void TouchProcessor::begin(int id, Point at) {
    if (Touch* old = find(id)) {
        // A press without a release before it: end the old one first, so its target still
        // gets exactly one end.
        if (old->phase != TouchPhase::Hover)
            end(id, old->global);
        // Removes the hover entry that a press replaces; after end the old touch is already gone.
        // From here on old must not be used.
        std::erase_if(touches_, [id](auto& t) { return t.id == id; });
    }
    // Tested after the old touch's end handlers have run, so it sees the stage as they left it.
    auto target = hitTest(at);
    touches_.push_back({id, TouchPhase::Began, at, at, target});
    Touch changed = touches_.back();
    dispatch(changed, target);
}

void TouchProcessor::end(int id, Point at) {
    Touch* t = find(id);
    if (!t || t->phase == TouchPhase::Hover)
        return;
    t->previousGlobal = t->global;
    t->global = at;
    t->phase = TouchPhase::Ended;
    // Taken before the erase, which invalidates t; the ended touch also keeps its place in the
    // list.
    std::vector<Touch> all = snapshot(*t);
    auto target = t->target.lock();
    // Gone before the dispatch: a handler that reports again cannot end it twice.
    std::erase_if(touches_, [id](auto& x) { return x.id == id; });
    send(std::move(all), target);
}

void TouchProcessor::hover(int id, Point at) {
    Touch* t = find(id);
    // A finger or button that is down keeps its pressed target, so a hover report for it is
    // ignored.
    if (t && t->phase != TouchPhase::Hover)
        return;
    auto target = hitTest(at);
    std::shared_ptr<DisplayObject> previous;
    if (t) {
        // Held strongly, so the object left behind survives the first dispatch and can still be
        // told.
        previous = t->target.lock();
        t->previousGlobal = t->global;
        t->global = at;
        t->target = target;
    } else {
        touches_.push_back({id, TouchPhase::Hover, at, at, target});
        t = &touches_.back();
    }
    Touch changed = *t;
    dispatch(changed, target);
    // The object left behind hears of it too; interactsWith tells it the pointer is gone.
    if (previous && previous != target)
        dispatch(changed, previous);
}

void TouchProcessor::cancelAll() {
    // Copied first, since end erases from touches_ and its handlers may change it further, which
    // would break a loop over the list itself.
    std::vector<std::pair<int, Point>> down;
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Hover)
            down.emplace_back(t.id, t.global);
    // Each touch ends at its last known position; one that a handler has already ended is ignored
    // by end.
    for (auto& [id, at] : down)
        end(id, at);
}

void TouchProcessor::dispatch(const Touch& changed, const std::shared_ptr<DisplayObject>& target) {
    send(snapshot(changed), target);
}

std::vector<Touch> TouchProcessor::snapshot(const Touch& changed) const {
    std::vector<Touch> all;
    bool listed = false;
    // With touches 1 and 2 down, 3 hovering and 2 moved, the result is stationary, moved, hover.
    for (const Touch& t : touches_) {
        if (t.id == changed.id) {
            all.push_back(changed);
            listed = true;
        } else {
            Touch other = t;
            if (other.phase != TouchPhase::Hover)
                other.phase = TouchPhase::Stationary;
            all.push_back(other);
        }
    }
    // A handler in the first of hover's two dispatches may drop this id; the second event still
    // carries the change.
    if (!listed)
        all.push_back(changed);
    return all;
}

void TouchProcessor::send(std::vector<Touch> touches,
                          const std::shared_ptr<DisplayObject>& target) {
    // A touch over nothing, or whose target has been destroyed, stays tracked but sends no event.
    if (!target)
        return;
    TouchEvent event(std::move(touches));
    target->dispatchEvent(event);
}

std::shared_ptr<DisplayObject> TouchProcessor::hitTest(Point at) {
    DisplayObject* hit = stage_.hitTest(at, true);
    // Only a stage not owned by a shared pointer has no weak self; it then gets no touches.
    return hit ? hit->weak_from_this().lock() : nullptr;
}

}  // namespace platform::gpu
