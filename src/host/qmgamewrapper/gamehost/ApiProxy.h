#pragma once

#include <string>

#include "platform/module/ModuleClass.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::gamehost {

/// The host's link to the bridge class of a loaded game module: the handshake, container
/// messages and the disconnection, each a call of the class's entry point.
class ApiProxy {
public:
    ApiProxy(platform::module::ModuleClass apiClass, platform::value::Function apiCallback)
        : apiClass(std::move(apiClass)), apiCallback(std::move(apiCallback)) {}

    /// The host's side of the handshake: hands over the command callback.
    void tellGameAPIReady() const;
    /// Sends a container message with the host's one parameter, 0.
    void notifyGame(const std::string& type) const;
    /// Disconnects the game when its class offers that.
    void dispose() const;

    platform::module::ModuleClass apiClass;
    platform::value::Function apiCallback;

private:
    void report(const platform::module::Result& result, const std::string& what) const;
};

}  // namespace qmgamewrapper::gamehost
