#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/ListenerHandle.h"

namespace platform::events {

/// A listener of events of one type.
using Listener = std::function<void(Event&)>;

/// Dispatches events to listeners by type, bubbling along bubbleParent().
/// Listener lists may change during a dispatch: the dispatch runs over a snapshot, and a
/// listener removed meanwhile is skipped. A dispatcher destroyed by one of its own listeners
/// ends the dispatch quietly.
class EventDispatcher {
public:
    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    /// Adds a listener; higher priorities run first, equal ones in the order added.
    ListenerHandle addEventListener(const std::string& type, Listener listener, int priority = 0);
    void removeEventListener(ListenerHandle& handle) { handle.remove(); }
    /// Removes every listener of a type, or of every type when the type is empty.
    void removeEventListeners(const std::string& type = {});
    bool hasEventListener(const std::string& type) const;
    /// True when this object or one of its bubbling ancestors listens for the type.
    bool willTrigger(const std::string& type) const;

    /// Dispatches with this object as target; returns false when the default was prevented.
    bool dispatchEvent(Event& event);
    /// Makes and dispatches a plain event.
    bool dispatchEventWith(const std::string& type, bool bubbles = false, value::Value data = {});

protected:
    /// The next object on the bubbling path; none by default.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    /// Called after listeners of a type were added or removed (every type when empty), so
    /// that an owner can follow who listens. The dispatcher's own destructor does not call it.
    virtual void listenersChanged(const std::string& type) { (void)type; }

private:
    friend class ListenerHandle;

    /// Whether every dispatcher from the target up to path[upTo] still exists and still
    /// bubbles to the next one.
    static bool pathIntact(const std::vector<std::shared_ptr<detail::ListenerTable>>& path,
                           size_t upTo);
    void invokeListeners(Event& event, const std::shared_ptr<detail::ListenerTable>& table);

    std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace platform::events
