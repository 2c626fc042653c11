/*
 * Passes calls to the native extension and turns two incoming paths into events of this object.
 * Availability and errors arrive as status events of the context, while the outcome of an offer
 * arrives as an invocation of the application. The show method stores a token, and onInvoke needs
 * the same token back before it dispatches an outcome. A match clears the token, so one show
 * yields at most one outcome event.
 */
#include "host/hyprmxbridge/HyprMXExtension.h"

#include <stdexcept>

#include "host/qmgamewrapper/adservices/rewarded/InstallId.h"
#include "platform/ext/StatusEvent.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"

namespace hyprmxbridge {

using platform::runtime::Log;

namespace {

bool isOutcome(const std::string& type) {
    return type == HyprMXExtension::EVENT_NO_CONTENT_AVAILABLE ||
           type == HyprMXExtension::EVENT_OFFER_CANCELLED ||
           type == HyprMXExtension::EVENT_OFFER_COMPLETED ||
           type == HyprMXExtension::EVENT_USER_OPTED_OUT;
}

}  // namespace

HyprMXExtension::HyprMXExtension() {
    Log::debug("HyprMXExtension::HyprMXExtension");
    context_ = platform::ext::ExtensionContext::createExtensionContext(extensionID);
    if (!context_)
        throw std::runtime_error("the HyprMX extension is not installed");
    listeners_ += context_->addEventListener(platform::ext::StatusEvent::STATUS,
                                             [this](auto& event) { onStatus(event); });
    listeners_ += platform::runtime::Application::instance().addEventListener(
        platform::runtime::Application::INVOKE, [this](auto& event) { onInvoke(event); });
}

void HyprMXExtension::call(const std::string& function, const platform::value::List& args) {
    // A native failure is only logged; the caller gets no result and no exception from it.
    if (auto result = context_->callWith(function, args); !result.ok())
        Log::debug("HyprMXExtension: " + function + " failed: " + *result.error);
}

void HyprMXExtension::init(const std::string& distributorId, const std::string& propertyId) {
    call("initFunctionKey",
         {platform::value::Value(distributorId), platform::value::Value(propertyId)});
}

void HyprMXExtension::overrideUserId(const std::string& userId) {
    call("overrideFunctionKey", {platform::value::Value(userId)});
}

void HyprMXExtension::prepare() {
    call("prepareFunctionKey");
}

void HyprMXExtension::show() {
    // The token is stored before the native call, so an outcome that comes back during the call
    // already finds it. A second show replaces the token, and an outcome of the earlier one is
    // then ignored.
    showToken_ = qmgamewrapper::adservices::rewarded::InstallId::make();
    call("showFunctionKey", {platform::value::Value(*showToken_)});
}

void HyprMXExtension::onStatus(platform::events::Event& event) {
    auto* status = dynamic_cast<platform::ext::StatusEvent*>(&event);
    if (!status)
        return;
    Log::debug("HyprMXExtension::onStatusEvent - " + status->code);
    // Only these three codes are passed on. An outcome name arriving as a status is logged and
    // goes no further, since it carries no token to check.
    if (status->code == EVENT_OFFER_AVAILABLE || status->code == EVENT_NO_OFFERS_AVAILABLE ||
        status->code == EVENT_ERROR)
        dispatchEventWith(status->code);
}

void HyprMXExtension::onInvoke(platform::events::Event& event) {
    const auto& data = event.data();
    // An invocation without arguments has nothing to match.
    if (!data.isList() || data.list().empty())
        return;
    const auto& args = data.list();
    const std::string type = args[0].asText();
    if (!isOutcome(type))
        return;
    // The arguments are the outcome name and then the token. A wrong or absent token leaves the
    // stored one in place, so the real outcome can still arrive.
    if (!showToken_ || args.size() < 2 || args[1].asText() != *showToken_) {
        Log::debug("HyprMXExtension: an invocation that no show is waiting for is ignored");
        return;
    }
    // Cleared before the dispatch because a listener may call show again at once; clearing
    // afterwards would wipe the new token.
    showToken_.reset();
    dispatchEventWith(type);
}

}  // namespace hyprmxbridge
