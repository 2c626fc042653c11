#include "platform/events/ListenerHandle.h"

#include <algorithm>

#include "platform/events/ListenerTable.h"

namespace platform::events {

void ListenerHandle::remove() {
    if (auto table = table_.lock()) {
        std::erase_if(table->entries, [this](const auto& e) { return e.id == id_; });
    }
    table_.reset();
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
