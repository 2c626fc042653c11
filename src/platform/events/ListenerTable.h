#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace platform::events::detail {

struct ListenerEntry {
    uint64_t id;
    std::string type;
    int priority;
    std::shared_ptr<Listener> listener;
};

/// The listeners of one dispatcher, shared so that handles and running dispatches can
/// outlive the dispatcher safely.
struct ListenerTable {
    EventDispatcher* owner = nullptr;
    uint64_t nextId = 1;
    std::vector<ListenerEntry> entries;

    bool contains(uint64_t id) const {
        for (const auto& e : entries)
            if (e.id == id)
                return true;
        return false;
    }
};

}  // namespace platform::events::detail
