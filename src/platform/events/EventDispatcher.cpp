/*
 * Keeps listeners in a table ordered by priority and runs the matching ones for an event, first on
 * the target and then, if the event bubbles, on each ancestor in turn. The table is held by shared
 * pointer, so a dispatch can go on reading it after a listener has destroyed the dispatcher. A
 * null owner in the table marks that case, and it is checked before each listener and each step of
 * the path.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

#include "platform/events/ListenerTable.h"

namespace platform::events {

EventDispatcher::EventDispatcher() : table_(std::make_shared<detail::ListenerTable>()) {
    table_->owner = this;
}

// The table may outlive this object in a running dispatch, which sees the null owner and stops
// calling listeners.
EventDispatcher::~EventDispatcher() {
    table_->owner = nullptr;
    table_->entries.clear();
}

ListenerHandle EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                                 int priority) {
    auto& entries = table_->entries;
    // Ids only count up within a table, so an old handle cannot match a listener added later.
    uint64_t id = table_->nextId++;
    // Stops at the first lower priority, which puts equals behind those already there: with 5, 0,
    // 0 present, a 3 goes before the first 0 and another 0 goes last.
    auto pos = std::find_if(entries.begin(), entries.end(),
                            [priority](const auto& e) { return e.priority < priority; });
    entries.insert(pos, {id, type, priority, std::make_shared<Listener>(std::move(listener))});
    listenersChanged(type);
    return ListenerHandle(table_, id);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(table_->entries,
                  [&type](const auto& e) { return type.empty() || e.type == type; });
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(table_->entries.begin(), table_->entries.end(),
                       [&type](const auto& e) { return e.type == type; });
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->bubbleParent())
        if (d->hasEventListener(type))
            return true;
    return false;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    if (!event.bubbles()) {
        // No path to fix, so none is built: enter-frame events come by the thousand.
        auto table = table_;
        // The local table pointer keeps the table alive if a listener destroys this dispatcher;
        // after the call only the event is touched.
        event.currentTarget_ = this;
        invokeListeners(event, table);
        event.currentTarget_ = nullptr;
        return !event.defaultPrevented_;
    }
    // The bubbling path is fixed before any listener runs; each step checks that its
    // dispatcher still exists.
    std::vector<std::shared_ptr<detail::ListenerTable>> path{table_};
    if (event.bubbles())
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent())
            path.push_back(p->table_);

    for (size_t i = 0; i < path.size(); ++i) {
        // A listener that moved, removed or destroyed an object on the path ends the bubbling
        // there: the event never reaches ancestors the target no longer has.
        if (!pathIntact(path, i))
            break;
        const auto& table = path[i];
        event.currentTarget_ = table->owner;
        invokeListeners(event, table);
        if (event.stopped_)
            break;
    }
    event.currentTarget_ = nullptr;
    return !event.defaultPrevented_;
}

bool EventDispatcher::pathIntact(const std::vector<std::shared_ptr<detail::ListenerTable>>& path,
                                 size_t upTo) {
    // Links are checked from the target upwards, so a destroyed dispatcher is noticed before its
    // bubbleParent() is called. With upTo 0 there is no link to check, only that the target still
    // exists.
    for (size_t j = 0; j < upTo; ++j)
        if (!path[j]->owner || path[j]->owner->bubbleParent() != path[j + 1]->owner)
            return false;
    return path[upTo]->owner != nullptr;
}

void EventDispatcher::invokeListeners(Event& event,
                                      const std::shared_ptr<detail::ListenerTable>& table) {
    // The snapshot shares ownership of each function, so a listener that removes itself is not
    // destroyed while it runs. Listeners added during the calls are not in it and wait for a later
    // dispatch.
    std::vector<std::pair<uint64_t, std::shared_ptr<Listener>>> snapshot;
    for (const auto& e : table->entries)
        if (e.type == event.type())
            snapshot.emplace_back(e.id, e.listener);

    for (const auto& [id, listener] : snapshot) {
        if (!table->owner || !table->contains(id))
            continue;
        (*listener)(event);
        if (event.stoppedImmediately_)
            break;
    }
}

bool EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, value::Value data) {
    Event e(type, bubbles, std::move(data));
    return dispatchEvent(e);
}

}  // namespace platform::events
