#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/ListenerHandle.h"
#include "platform/ext/CallResult.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/ext/StatusEvent.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::adservices::networks {

/// One ad network's native extension as its adapter holds it for the run: a context opened
/// when the adapter is made, calls by function name, and the network's status events. Its
/// debug lines name the network and never the values passed to it, which may be keys.
class NetworkSdk {
public:
    using StatusListener = std::function<void(const platform::ext::StatusEvent&)>;

    /// Opens a context of the extension installed under the id; none when nothing is.
    NetworkSdk(std::string network, const std::string& extensionId,
               const std::string& contextType = {});
    NetworkSdk(const NetworkSdk&) = delete;
    NetworkSdk& operator=(const NetworkSdk&) = delete;

    bool installed() const { return context_ != nullptr; }
    /// Throws std::runtime_error when the extension is not installed, so that the adapter's
    /// making fails and it serves no manager.
    void require() const;
    /// Whether the network says it runs on this device; false without the extension.
    bool supported();

    /// Calls a function of the network; without the extension the answer is an error.
    template <typename... Args>
    platform::ext::CallResult call(const std::string& functionName, Args&&... args) {
        return callWith(functionName,
                        platform::value::List{platform::value::Value(std::forward<Args>(args))...});
    }
    platform::ext::CallResult callWith(const std::string& functionName,
                                       const platform::value::List& args);

    /// A call that starts the network: throws std::runtime_error when the network answers an
    /// error. Gives the network's answer.
    template <typename... Args>
    platform::value::Value start(const std::string& functionName, Args&&... args) {
        return started(functionName, call(functionName, std::forward<Args>(args)...));
    }

    /// A call that asks the network to show an advert: true when the network took it, false
    /// when it answered an error or false (the advert is then not shown).
    template <typename... Args>
    bool show(const std::string& functionName, Args&&... args) {
        return taken(functionName, call(functionName, std::forward<Args>(args)...));
    }

    /// Asks the network whether it has an advert ready: true only for an answer of true.
    bool ready(const std::string& functionName);

    /// Hands every status event of the network to the listener while this object lives.
    void onStatus(StatusListener listener);

    /// Writes a debug line for each status event whose code is one of these.
    void logEvents(std::vector<std::string> codes);

    /// Writes a debug line naming the network.
    void log(const std::string& line) const;

private:
    platform::value::Value started(const std::string& functionName,
                                   const platform::ext::CallResult& result) const;
    bool taken(const std::string& functionName, const platform::ext::CallResult& result) const;

    std::string network_;
    std::shared_ptr<platform::ext::ExtensionContext> context_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::adservices::networks
