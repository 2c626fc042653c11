/*
 * Asks an extension for the system's advertising id, passes each answer to a callback, and holds
 * the rule that turns such an answer into a user id. The listener is in place before the request
 * goes out, so an answer given during the call is not lost.
 */
#include "host/qmgamewrapper/adservices/rewarded/AdvertisingId.h"

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/rewarded/InstallId.h"
#include "platform/ext/StatusEvent.h"

namespace qmgamewrapper::adservices::rewarded {

AdvertisingId::AdvertisingId(Callback onLoaded)
    : context_(platform::ext::ExtensionContext::createExtensionContext(EXTENSION_ID)) {
    if (!context_) {
        QMGameWrapper::debug("No advertising id: the AdMob extension is missing");
        return;
    }
    listeners_ += context_->addEventListener(
        platform::ext::StatusEvent::STATUS, [onLoaded](platform::events::Event& event) {
            auto* status = dynamic_cast<platform::ext::StatusEvent*>(&event);
            if (!status || status->code != LOADED)
                return;
            // An empty level becomes an absent id, while "limited" is passed on unchanged and left
            // for userId to sort out.
            std::optional<std::string> id;
            if (!status->level.empty())
                id = status->level;
            onLoaded(id);
        });
    if (auto result = context_->call("loadSystemAdvertisingId"); !result.ok())
        QMGameWrapper::debug("The AdMob extension cannot load the advertising id: " +
                             *result.error);
}

std::string AdvertisingId::userId(const std::optional<std::string>& advertisingId) {
    // An absent, empty or "limited" id falls through to the install's id.
    if (advertisingId && !advertisingId->empty() && *advertisingId != LIMITED)
        return *advertisingId;
    return InstallId::get();
}

}  // namespace qmgamewrapper::adservices::rewarded
