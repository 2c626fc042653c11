// The host's answer to the device store's first sync (the build's default values and the
// pending message) or to its going offline, and to local notifications.
#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SplitText.h"
#include "host/qmgamewrapper/controllers/AppController.h"
#include "host/qmgamewrapper/startup/PromotionHooks.h"
#include "platform/events/Event.h"
#include "platform/value/Json.h"

namespace qmgamewrapper {

using net::DeviceSharedObject;
using platform::value::Value;

namespace {

// A null value is spelled out as the word null, so a debug line can tell it from an empty text.
std::string textOf(const Value& value) {
    return value.isNull() ? "null" : value.asText();
}

// A key that is present but null counts as missing, so writeStoreDefaults puts a default over it.
bool holds(DeviceSharedObject& store, const std::string& key) {
    return store.data().has(key) && !store.data().get(key).isNull();
}

}  // namespace

// Runs for the first sync only, because the listener is removed before anything else. The defaults
// go in before the message is looked up, so a default may itself supply the message, and the flush
// comes last to cover both writes. The game host is told even when the build has no "dso" setting.
void QMGameWrapper::dsoReady() {
    auto& store = *DeviceSharedObject::instance;
    storeSynced_.remove();
    textDebug("DSO is ready.  Check for any default variables.");
    if (ALSettings::getSetting("dso")) {
        writeStoreDefaults();
        store.dump();
        raiseStoreMessage();
        store.flush();
    }
    tellGameHost(StoreNotice::Ready);
}

// The caller must have checked that "dso" is set, since the setting is dereferenced unchecked.
// With "a,1;b" and neither name held, a gets "1" and b gets the empty text; names already held
// keep their value.
void QMGameWrapper::writeStoreDefaults() {
    auto& store = *DeviceSharedObject::instance;
    textDebug("Found dso default values");
    for (const auto& piece : splitText(*ALSettings::getSetting("dso"), ';')) {
        const auto pair = splitText(piece, ',');
        const std::string name = pair.empty() ? "" : pair[0];
        const std::string value = pair.size() > 1 ? pair[1] : "";
        if (!holds(store, name)) {
            textDebug("Variable:" + name +
                      " does not exist yet.  Setting default value of :" + value);
            store.data().set(name, value);
        } else {
            textDebug("Variable:" + name +
                      " already exists. With a value of:" + textOf(store.data().get(name)));
        }
    }
}

void QMGameWrapper::raiseStoreMessage() {
    auto& store = *DeviceSharedObject::instance;
    const std::string key =
        std::string(ALSettings::packagePrefix) + ALSettings::applicationId + "_message";
    textDebug("Checking for:" + key);
    if (holds(store, key)) {
        const std::string message = textOf(store.data().get(key));
        textDebug("Message of:" + message);
        startup::PromotionHooks::checkOverlaysWithGameLocation(message);
        store.data().set(key, "complete");
    } else {
        textDebug("No Message Found");
    }
    // This write follows the check above, so the text it leaves is not raised by this call.
    if (ALSettings::getSetting("clr") == "true")
        store.data().set(key, "appgratis.xml");
}

void QMGameWrapper::dsoOffline() {
    textDebug("DSO is offline.  Dumping values.");
    DeviceSharedObject::instance->dump();
    tellGameHost(StoreNotice::Failed);
}

// Only the latest notice is kept while there is no controller: Failed followed by Ready leaves
// Ready.
void QMGameWrapper::tellGameHost(StoreNotice notice) {
    if (!appController) {
        // The controller comes with the delayed start-up; it hears the notice then.
        pendingStoreNotice_ = notice;
        return;
    }
    if (notice == StoreNotice::Ready)
        appController->gameWrapper->onDSOReady();
    else
        appController->gameWrapper->onDSOFailed();
}

// The notification is only written to the debug output; actionData may be a nested value, so it is
// written as JSON.
void QMGameWrapper::onNotification(const platform::events::Event& event) {
    const Value& data = event.data();
    textDebug("OnNotification");
    textDebug(event.type() + ": " + textOf(data["title"]) + "/ " + textOf(data["body"]) + " /" +
              platform::value::writeJson(data["actionData"]));
}

}  // namespace qmgamewrapper
