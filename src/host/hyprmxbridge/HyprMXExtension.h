#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerHandle.h"
#include "platform/ext/ExtensionContext.h"

namespace hyprmxbridge {

/// The thin facade over the HyprMX native extension. The extension's status reports become
/// plain events of the facade, and so does the outcome of a shown offer, which the native
/// side brings back as an invocation of the app.
///
/// An outcome invocation counts only while a show is in progress and only when it carries
/// the token handed to that show: anyone can start the app with arguments, and those
/// arguments must never read as an earned reward.
class HyprMXExtension : public platform::events::EventDispatcher {
public:
    static constexpr const char* EVENT_OFFER_AVAILABLE = "offersAvailable";
    static constexpr const char* EVENT_NO_OFFERS_AVAILABLE = "noOffersAvailable";
    static constexpr const char* EVENT_ERROR = "error";
    static constexpr const char* EVENT_NO_CONTENT_AVAILABLE = "onNoContentAvailable";
    static constexpr const char* EVENT_OFFER_CANCELLED = "onOfferCancelled";
    static constexpr const char* EVENT_OFFER_COMPLETED = "onOfferCompleted";
    static constexpr const char* EVENT_USER_OPTED_OUT = "onUserOptedOut";

    /// Throws std::runtime_error when the extension is not installed.
    HyprMXExtension();

    void init(const std::string& distributorId, const std::string& propertyId);
    void overrideUserId(const std::string& userId);
    void prepare();
    /// Shows the ready offer; the native side gets a fresh token to bring back with the
    /// outcome.
    void show();

private:
    static constexpr const char* extensionID = "com.kbz.HyprMX";

    void call(const std::string& function, const platform::value::List& args = {});
    void onStatus(platform::events::Event& event);
    void onInvoke(platform::events::Event& event);

    std::shared_ptr<platform::ext::ExtensionContext> context_;
    std::optional<std::string> showToken_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hyprmxbridge
