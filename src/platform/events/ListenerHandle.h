#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::events {

namespace detail {
struct ListenerTable;
}

/// Names one registered listener. Does not keep the dispatcher alive; removing a listener
/// whose dispatcher is gone does nothing.
class ListenerHandle {
public:
    ListenerHandle() = default;
    ListenerHandle(std::weak_ptr<detail::ListenerTable> table, uint64_t id)
        : table_(std::move(table)), id_(id) {}

    /// Removes the listener; safe to call more than once, also from inside its own call.
    void remove();
    /// True while the listener is still registered on a live dispatcher.
    bool active() const;

private:
    std::weak_ptr<detail::ListenerTable> table_;
    uint64_t id_ = 0;
};

/// Holds listener handles and removes them all when it goes away, so an owner that leaves
/// never receives another call.
class ScopedListeners {
public:
    ScopedListeners() = default;
    ScopedListeners(const ScopedListeners&) = delete;
    ScopedListeners& operator=(const ScopedListeners&) = delete;
    ~ScopedListeners() { removeAll(); }

    void add(ListenerHandle h) { handles_.push_back(std::move(h)); }
    ScopedListeners& operator+=(ListenerHandle h) {
        add(std::move(h));
        return *this;
    }
    void removeAll();
    size_t size() const { return handles_.size(); }

private:
    std::vector<ListenerHandle> handles_;
};

}  // namespace platform::events
