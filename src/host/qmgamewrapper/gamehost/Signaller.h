#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qmgamewrapper::gamehost {

/// Passes every command of the game, after the host's own handling, to whoever bound itself
/// (the app controller), in the order of binding. Nothing is ever unbound.
class Signaller {
public:
    using Callback = std::function<void(const std::string&)>;

    void bind(Callback callback);
    void dispatch(const std::string& command) const;

private:
    std::vector<Callback> callbacks_;
};

}  // namespace qmgamewrapper::gamehost
