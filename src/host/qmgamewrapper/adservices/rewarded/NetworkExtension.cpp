/*
 * Wraps one native extension context, sending calls to it by name and passing its status events
 * back to the adapter. Calls all go through call(), and ask() and isSupported() reduce its result
 * to a yes or no.
 */
#include "host/qmgamewrapper/adservices/rewarded/NetworkExtension.h"

#include "platform/ext/StatusEvent.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::adservices::rewarded {

NetworkExtension::NetworkExtension(const std::string& extensionId)
    : extensionId_(extensionId),
      context_(platform::ext::ExtensionContext::createExtensionContext(extensionId)) {}

platform::ext::CallResult NetworkExtension::call(const std::string& function,
                                                 const platform::value::List& args) {
    // A missing context becomes an ordinary error result, so callers need no check of their own
    // before calling.
    if (!context_)
        return platform::ext::CallResult::nativeError(extensionId_ + " is not installed");
    auto result = context_->callWith(function, args);
    if (!result.ok())
        platform::runtime::Log::debug(extensionId_ + ": " + function + " failed: " + *result.error);
    return result;
}

bool NetworkExtension::isSupported() {
    return ask("isSupported");
}

bool NetworkExtension::ask(const std::string& function, const platform::value::List& args) {
    auto result = call(function, args);
    // The value is read only after a successful call, and an answer that is not a boolean counts
    // as false.
    return result.ok() && result.value.isBoolean() && result.value.asBool();
}

void NetworkExtension::onStatus(StatusFn fn) {
    if (!context_)
        return;
    // Handlers add up: a second call to onStatus keeps the earlier one listening.
    listeners_ += context_->addEventListener(
        platform::ext::StatusEvent::STATUS, [fn = std::move(fn)](platform::events::Event& event) {
            if (auto* status = dynamic_cast<platform::ext::StatusEvent*>(&event))
                fn(status->code, status->level);
        });
}

}  // namespace qmgamewrapper::adservices::rewarded
