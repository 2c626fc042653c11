/*
 * Wraps one native extension and sorts its raw answers into what an adapter acts on: a value, an
 * exception, or a yes or no. Calls go through callWith(); start() then hands the result to
 * started(), which throws on an error, and show() hands it to taken(), which logs and gives false.
 * Status events travel separately, through the listeners that onStatus() keeps.
 */
#include "host/qmgamewrapper/adservices/networks/NetworkSdk.h"

#include <algorithm>
#include <stdexcept>

#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::adservices::networks {

using platform::ext::CallResult;
using platform::ext::StatusEvent;
using platform::value::Value;

NetworkSdk::NetworkSdk(std::string network, const std::string& extensionId,
                       const std::string& contextType)
    : network_(std::move(network)),
      context_(platform::ext::ExtensionContext::createExtensionContext(extensionId, contextType)) {}

void NetworkSdk::require() const {
    if (!installed())
        throw std::runtime_error(network_ + ": the network's extension is not installed");
}

bool NetworkSdk::supported() {
    const auto answer = call("isSupported");
    return answer.ok() && answer.value.asBool();
}

CallResult NetworkSdk::callWith(const std::string& functionName,
                                const platform::value::List& args) {
    // Without a context the caller gets an ordinary error result, so show() and ready() simply
    // give false.
    if (!context_)
        return CallResult::nativeError("the extension is not installed");
    return context_->callWith(functionName, args);
}

Value NetworkSdk::started(const std::string& functionName, const CallResult& result) const {
    // The network's own text stays out of the message: it may repeat the key it was given.
    if (!result.ok())
        throw std::runtime_error(network_ + ": " + functionName + " failed");
    return result.value;
}

bool NetworkSdk::taken(const std::string& functionName, const CallResult& result) const {
    if (!result.ok()) {
        log(functionName + " failed");
        return false;
    }
    // Only a Boolean false is a refusal. A number such as 0 or the text "false" counts as taken.
    if (result.value.isBoolean() && !result.value.asBool()) {
        log(functionName + " refused");
        return false;
    }
    return true;
}

bool NetworkSdk::ready(const std::string& functionName) {
    const auto answer = call(functionName);
    if (answer.ok() && answer.value.asBool())
        return true;
    log("no advert ready");
    return false;
}

void NetworkSdk::onStatus(StatusListener listener) {
    if (!context_)
        return;
    // The handles go into listeners_, the last member, so they are released first, while the
    // network name and the context still exist.
    listeners_ += context_->addEventListener(
        StatusEvent::STATUS, [listener = std::move(listener)](platform::events::Event& event) {
            if (auto* status = dynamic_cast<const StatusEvent*>(&event))
                listener(*status);
        });
}

void NetworkSdk::logEvents(std::vector<std::string> codes) {
    // Adds a listener of its own, so it works beside an adapter's onStatus() listener and neither
    // replaces the other.
    onStatus([this, codes = std::move(codes)](const StatusEvent& event) {
        if (std::find(codes.begin(), codes.end(), event.code) != codes.end())
            log(event.code);
    });
}

void NetworkSdk::log(const std::string& line) const {
    QMGameWrapper::debug(network_ + ": " + line);
}

}  // namespace qmgamewrapper::adservices::networks
