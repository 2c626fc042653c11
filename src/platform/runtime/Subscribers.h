#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/ErrorHook.h"
#include "platform/runtime/RunLoop.h"

namespace platform::runtime {

/// The listeners to one kind of event, called in the order they subscribed. A listener may
/// subscribe or unsubscribe others while it runs; what one throws is reported, not passed on.
template <class Event>
class Subscribers {
public:
    using Listener = std::function<void(const Event&)>;

    /// Adds a listener; the handle removes it.
    [[nodiscard]] LoopHandle subscribe(Listener listener) {
        const uint64_t id = list_->nextId++;
        list_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<List> weak = list_;
        return LoopHandle([weak, id] {
            if (auto l = weak.lock())
                std::erase_if(l->entries, [id](const Entry& e) { return e.id == id; });
        });
    }

    /// Calls every listener with the event: those of a snapshot, skipping any removed
    /// meanwhile.
    void send(const Event& event) const {
        auto snapshot = list_->entries;
        for (const auto& entry : snapshot) {
            const auto& live = list_->entries;
            bool present = std::any_of(live.begin(), live.end(),
                                       [&](const Entry& l) { return l.id == entry.id; });
            if (present)
                ErrorHook::guard([&] { (*entry.fn)(event); });
        }
    }

    size_t size() const { return list_->entries.size(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Listener> fn;
    };
    struct List {
        uint64_t nextId = 1;
        std::vector<Entry> entries;
    };

    // Shared with the handles, so a handle that outlives the list removes nothing.
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace platform::runtime
