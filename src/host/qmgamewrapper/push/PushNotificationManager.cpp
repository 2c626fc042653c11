/*
 * Starts the push service through its native extension and reacts to the events it reports. The
 * constructor runs start(), which checks support, reads the build settings, starts the service and
 * only then listens for status events; a failed step is logged and leaves active() false.
 * onEvent() parses each payload and passes opened or dismissed notifications to openLink(), which
 * gives their link to the URL handler.
 */
#include "host/qmgamewrapper/push/PushNotificationManager.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/ext/StatusEvent.h"
#include "platform/value/Json.h"

namespace qmgamewrapper::push {

using platform::value::Value;

// Not an owning pointer: it refers to the manager constructed last.
PushNotificationManager* PushNotificationManager::INSTANCE = nullptr;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug("[Push] " + line);
}

// A call that fails counts as a no, just like a false reply.
bool answersTrue(platform::ext::ExtensionContext& context, const std::string& function) {
    const auto result = context.call(function);
    return result.ok() && result.value.asBool();
}

}  // namespace

PushNotificationManager::PushNotificationManager() : slot_(EXTENSION_ID, "") {
    INSTANCE = this;
    active_ = start();
}

PushNotificationManager::~PushNotificationManager() {
    // A later manager may have taken INSTANCE over, and destroying an older one must not clear it.
    if (INSTANCE == this)
        INSTANCE = nullptr;
}

bool PushNotificationManager::start() {
    auto* context = slot_.get();
    // The order matters: the context is tested before it is used, and availability is asked only
    // once support is confirmed.
    if (!context || !answersTrue(*context, "isSupported") ||
        !answersTrue(*context, "areNotificationsAvailable")) {
        debug(UNAVAILABLE);
        return false;
    }
    const auto appId = ALSettings::getSetting(APP_ID_SETTING);
    const auto sender = ALSettings::getSetting(SENDER_SETTING);
    if (!appId || !sender) {
        debug("this build names no push application id or sender number; push stays off");
        return false;
    }
    const auto started = context->call("startGameThrive", *appId, *sender, true);
    if (!started.ok()) {
        debug("the push service did not start: " + *started.error);
        return false;
    }
    // The callback captures this, so it must not outlive the manager. listeners_ is declared after
    // slot_ and urlHandler_ and is therefore destroyed before them.
    listeners_ += context->addEventListener(
        platform::ext::StatusEvent::STATUS, [this](platform::events::Event& e) {
            const auto& status = static_cast<platform::ext::StatusEvent&>(e);
            onEvent(status.code, status.level);
        });
    // The handler is taken once, here. If there is no context yet, links are later logged as
    // having no handler.
    if (QMGameWrapper::ctx)
        urlHandler_ = QMGameWrapper::ctx->urlHandler;
    return true;
}

void PushNotificationManager::onEvent(const std::string& name, const std::string& payloadText) {
    // Parsing comes before the name is looked at, so even a token event, which uses nothing from
    // its payload, is dropped when the text is no JSON. Names not listed below are ignored without
    // a log line.
    const auto payload = platform::value::parseJson(payloadText);
    if (!payload) {
        debug("an event " + name + " with a payload that is no JSON was ignored");
        return;
    }
    if (name == RESUMED_FROM_NOTIFICATION || name == ALERT_DISMISSED) {
        openLink((*payload)["custom"]);
    } else if (name == FOREGROUND_NOTIFICATION) {
        debug("notification received in the foreground: " + (*payload)["title"].asText());
    } else if (name == TOKEN_REGISTERED) {
        // The token itself stays out of the log.
        debug("registered with the push service");
    } else if (name == TOKEN_REGISTRATION_FAILED) {
        debug("registration failed: " + (*payload)["errorId"].toString() + " " +
              (*payload)["message"].asText());
    }
}

void PushNotificationManager::openLink(const Value& custom) {
    for (const auto& [key, value] : custom.asRecord().fields)
        debug("custom " + key + ": " + value.toString());
    const std::string link = custom["link"].asText();
    // A notification without a link is an ordinary case, so it ends here without a message.
    if (link.empty())
        return;
    if (!urlHandler_) {
        debug("no URL handler for the notification's link");
        return;
    }
    urlHandler_->handleURL(urlHandlers::SimpleURL::parseString(link));
}

}  // namespace qmgamewrapper::push
