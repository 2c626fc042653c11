#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/ext/ExtensionContext.h"

namespace qmgamewrapper::adservices::rewarded {

/// The system advertising id, asked of the AdMob extension ("loadSystemAdvertisingId") and
/// answered by its status event "SYSTEM_AD_ID_LOADED" carrying the id: empty when the
/// system has none, "limited" when the user limited ad tracking. Without the extension no
/// answer ever comes.
class AdvertisingId {
public:
    static constexpr const char* EXTENSION_ID = "com.kbz.admob";
    static constexpr const char* LOADED = "SYSTEM_AD_ID_LOADED";
    static constexpr const char* LIMITED = "limited";

    /// Gets the id as sent: absent, an id, or "limited". Runs at every answer.
    using Callback = std::function<void(const std::optional<std::string>& id)>;

    explicit AdvertisingId(Callback onLoaded);

    /// Asks for the id on behalf of an adapter, whose onAdvertisingId hears every answer
    /// while the adapter lives.
    template <typename Adapter>
    static std::unique_ptr<AdvertisingId> askFor(Adapter& adapter) {
        std::weak_ptr<Adapter> self = std::static_pointer_cast<Adapter>(adapter.shared_from_this());
        return std::make_unique<AdvertisingId>([self](const std::optional<std::string>& id) {
            if (auto live = self.lock())
                live->onAdvertisingId(id);
        });
    }

    /// The id a network knows this player by: the advertising id when the user allows it,
    /// otherwise this install's own random id, so that a limited or missing id is never
    /// replaced by a stable id of the device.
    static std::string userId(const std::optional<std::string>& advertisingId);

private:
    std::shared_ptr<platform::ext::ExtensionContext> context_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::adservices::rewarded
