#pragma once

#include <memory>

#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"
#include "platform/events/ListenerHandle.h"
#include "platform/ext/ContextSlot.h"
#include "platform/value/Value.h"

namespace qmgamewrapper::push {

/// Registers the device with the push service through its extension and, when the player
/// opens or dismisses a notification that carries a link, opens that link through the store
/// context's URL handler (which opens only the schemes it allows). The push application id and
/// sender number are build settings; without them, without the extension, or with
/// notifications switched off, the manager stays inactive.
///
/// The extension reports its events as status events: the event's name as the code and its
/// payload, a JSON object, as the level. A notification's payload carries its custom members
/// under `custom`.
class PushNotificationManager {
public:
    static constexpr const char* EXTENSION_ID = "com.quillmarsh.extensions.push";
    static constexpr const char* APP_ID_SETTING = "pai";
    static constexpr const char* SENDER_SETTING = "psn";

    static constexpr const char* ALERT_DISMISSED = "alertDismissed";
    static constexpr const char* FOREGROUND_NOTIFICATION = "foregroundNotification";
    static constexpr const char* RESUMED_FROM_NOTIFICATION = "resumedFromNotification";
    static constexpr const char* TOKEN_REGISTERED = "tokenRegistered";
    static constexpr const char* TOKEN_REGISTRATION_FAILED = "tokenRegistrationFailed";

    static constexpr const char* UNAVAILABLE = "Push is not supported or is turned off...";

    static PushNotificationManager* INSTANCE;

    PushNotificationManager();
    ~PushNotificationManager();
    PushNotificationManager(const PushNotificationManager&) = delete;
    PushNotificationManager& operator=(const PushNotificationManager&) = delete;

    bool active() const { return active_; }

private:
    bool start();
    void onEvent(const std::string& name, const std::string& payloadText);
    void openLink(const platform::value::Value& custom);

    platform::ext::ContextSlot slot_;
    std::shared_ptr<urlHandlers::IURLHandler> urlHandler_;
    platform::events::ScopedListeners listeners_;
    bool active_ = false;
};

}  // namespace qmgamewrapper::push
