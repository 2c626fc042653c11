/*
 * Lets a handle find its listener by id through a weak pointer to the table, so that a handle left
 * over after its dispatcher has gone finds nothing to remove.
 */
#include "platform/events/ListenerHandle.h"

#include <algorithm>

#include "platform/events/ListenerTable.h"

namespace platform::events {

void ListenerHandle::remove() {
    auto table = table_.lock();
    table_.reset();
    if (!table)
        return;
    auto& entries = table->entries;
    auto it =
        std::find_if(entries.begin(), entries.end(), [this](const auto& e) { return e.id == id_; });
    if (it == entries.end())
        return;
    // The type is taken out before the erase destroys the entry, since listenersChanged needs it
    // once the listener is gone.
    std::string type = std::move(it->type);
    entries.erase(it);
    if (table->owner)
        table->owner->listenersChanged(type);
}

bool ListenerHandle::active() const {
    auto table = table_.lock();
    return table && table->owner && table->contains(id_);
}

void ScopedListeners::removeAll() {
    for (auto& h : handles_)
        h.remove();
    handles_.clear();
}

}  // namespace platform::events
