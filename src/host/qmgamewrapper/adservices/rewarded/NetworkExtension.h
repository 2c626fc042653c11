#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/ext/CallResult.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::adservices::rewarded {

/// An ad network's native extension as its adapter uses it: calls by name, and status
/// reports as a code and a text. Without the extension installed every call answers a native
/// error and no report comes.
class NetworkExtension {
public:
    using StatusFn = std::function<void(const std::string& code, const std::string& level)>;

    explicit NetworkExtension(const std::string& extensionId);

    bool present() const { return context_ != nullptr; }
    platform::ext::CallResult call(const std::string& function,
                                   const platform::value::List& args = {});
    /// Whether the native side answers "isSupported" with true.
    bool isSupported();
    /// Whether the call answered true; a native error counts as false.
    bool ask(const std::string& function, const platform::value::List& args = {});
    void onStatus(StatusFn fn);

private:
    std::string extensionId_;
    std::shared_ptr<platform::ext::ExtensionContext> context_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::adservices::rewarded
