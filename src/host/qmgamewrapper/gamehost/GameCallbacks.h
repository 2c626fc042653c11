#pragma once

#include <cstdint>
#include <map>

#include "platform/value/Value.h"

namespace qmgamewrapper::gamehost {

/// Callbacks the game handed to the host, held by the host under ids. Their code lives in the
/// game module, so they are all dropped before the module goes; a late outcome then finds
/// nothing to call.
class GameCallbacks {
public:
    /// An id for the callback; 0 for an empty one.
    uint64_t hold(const platform::value::Value& callback);
    /// Calls the callback once and forgets it; nothing when it was dropped.
    void callOnce(uint64_t id, const platform::value::Value& argument);
    /// Calls the callback and keeps it for later calls; nothing when it was dropped.
    void call(uint64_t id, const platform::value::List& arguments) const;
    /// Forgets the callback without calling it.
    void forget(uint64_t id) { held_.erase(id); }
    void clear() { held_.clear(); }

private:
    std::map<uint64_t, platform::value::Value> held_;
    uint64_t next_ = 1;
};

}  // namespace qmgamewrapper::gamehost
