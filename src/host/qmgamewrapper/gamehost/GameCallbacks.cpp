#include "host/qmgamewrapper/gamehost/GameCallbacks.h"

namespace qmgamewrapper::gamehost {

uint64_t GameCallbacks::hold(const platform::value::Value& callback) {
    if (!callback.isFunction())
        return 0;
    const uint64_t id = next_++;
    held_[id] = callback;
    return id;
}

void GameCallbacks::callOnce(uint64_t id, const platform::value::Value& argument) {
    auto it = held_.find(id);
    if (it == held_.end())
        return;
    const auto callback = std::move(it->second);
    held_.erase(it);
    callback.call({argument});
}

void GameCallbacks::call(uint64_t id, const platform::value::List& arguments) const {
    auto it = held_.find(id);
    if (it == held_.end())
        return;
    // A copy: the callback may hand the host a new one, which changes the table.
    const auto callback = it->second;
    callback.call(arguments);
}

}  // namespace qmgamewrapper::gamehost
