#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ext/ContextSlot.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::gameservices::providers {

/// The native extension of an outside game service, reached by function name. Without the
/// extension, or when the native side fails a call, every call gives its fallback (nothing,
/// false, none) and nothing is thrown. Status events of the extension go to one handler.
class ServiceExtension {
public:
    using StatusFn = std::function<void(const std::string& code, const std::string& level)>;

    explicit ServiceExtension(std::string extensionId);
    ServiceExtension(const ServiceExtension&) = delete;
    ServiceExtension& operator=(const ServiceExtension&) = delete;

    /// Whether the native side is in the app.
    bool available();
    /// The native answer; none without the extension or when the call failed.
    std::optional<platform::value::Value> call(const std::string& function,
                                               const platform::value::List& args = {});
    /// True when the native side took the call without an error.
    bool run(const std::string& function, const platform::value::List& args = {});
    /// The native answer as a Boolean; false without one.
    bool flag(const std::string& function, const platform::value::List& args = {});
    /// Where the extension's status events go from now on.
    void onStatus(StatusFn handler) { status_ = std::move(handler); }

private:
    platform::ext::ContextSlot slot_;
    StatusFn status_;
};

}  // namespace qmgamewrapper::gameservices::providers
