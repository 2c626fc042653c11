/*
 * Keeps a key-value store for a device on disk and exchanges it with a server. The constructor
 * opens the local store and fetches, or takes over the store already cached for that device id.
 * Both fetch and transmit go through sendRequest, and a readable reply is merged into the store,
 * saved and announced as synced. The failure paths and the timeout meet in dsoOffline, which
 * announces the offline state once while the local data stays usable.
 */
#include "host/net/DeviceSharedObject.h"

#include <stdexcept>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/http/AddressPolicy.h"
#include "platform/http/HttpClient.h"
#include "platform/media/Md5.h"
#include "platform/runtime/Log.h"
#include "platform/value/Json.h"

namespace net {

std::shared_ptr<DeviceSharedObject> DeviceSharedObject::instance;
// The cache shares ownership, so a store outlives the object that first opened it.
std::map<std::string, std::shared_ptr<platform::storage::LocalStore>>
    DeviceSharedObject::_fetchCache;

namespace {

using platform::http::Request;
using platform::value::Value;
using qmgamewrapper::QMGameWrapper;

// For example, "s.rate" and "s:packageNames" are server keys, while "score" is a client key
// because no dot or colon follows its "s".
bool isServerKey(const std::string& key) {
    return key.starts_with("s.") || key.starts_with("s:");
}

/// The local store's name, one per device id. It stands for the id rather than holding it, so
/// that the store's own log lines (a failed write, a damaged file) never carry the device id.
std::string storeName(const std::string& deviceId) {
    return "dso-" + platform::media::md5Hex(deviceId);
}

std::string textOf(const Value& v) {
    // Text is printed as it is, without the quotes that JSON would put round it.
    return v.isText() ? v.asText() : platform::value::writeJson(v);
}

void logRequest(const Request& request) {
    auto log = QMGameWrapper::debug;
    log("|-----------------------");
    log("| DUMPING DSO REQUEST");
    log("|-----------------------");
    log("| URI:     " + request.url);
    log(std::string("| Method:  ") +
        (request.method == platform::http::Method::Get ? "GET" : "POST"));
    log("| Headers: (" + std::to_string(request.headers.size()) + " total)");
    for (const auto& h : request.headers)
        log("|          " + h.name + ": " + h.value);
    log("|-----------------------");
}

}  // namespace

std::string DeviceSharedObject::API_URI() {
    // A missing setting becomes an empty address, which sendRequest takes as having no server.
    return qmgamewrapper::ALSettings::getSetting(SERVER_SETTING).value_or("");
}

void DeviceSharedObject::prefetch(const std::string& deviceID,
                                  const std::string& currentPackageName,
                                  const std::string& context) {
    // The constructor may go offline before it returns, for instance in the desktop context, when
    // no listener can have been added yet. Callers should therefore read isDsoOffline as well as
    // listen for the event.
    instance = std::make_shared<DeviceSharedObject>(deviceID, currentPackageName, context);
}

DeviceSharedObject::DeviceSharedObject(const std::string& deviceId,
                                       const std::string& currentPackageName,
                                       const std::string& context)
    : tessid(deviceId), packageName(currentPackageName), context(context) {
    listeners_ += manualTimeOut.addEventListener(
        platform::runtime::Timer::TIMER_COMPLETE, [this](platform::events::Event&) {
            QMGameWrapper::debug("Manual Timeout triggered.  DSO if offline.");
            dsoOffline();
        });
    // An object that takes over a cached store starts neither a request nor the timer. Its synced
    // flag stays false until a reply to one of its own transmits is merged.
    if (auto cached = _fetchCache.find(deviceId); cached != _fetchCache.end()) {
        store_ = cached->second;
        return;
    }
    store_ = platform::storage::LocalStore::getLocal(storeName(deviceId));
    fetch();
    _fetchCache[deviceId] = store_;
}

DeviceSharedObject::~DeviceSharedObject() = default;

void DeviceSharedObject::fetch() {
    // Started before anything can fail, so that an early dsoOffline below stops it again. Without
    // a reply or a failure, the timer ends the wait after 20 seconds.
    manualTimeOut.start();
    // The desktop context skips only this first fetch; transmit does not look at the context.
    if (context == DESKTOP_CONTEXT) {
        dsoOffline();
        return;
    }
    sendRequest(Request::get(API_URI()));
}

void DeviceSharedObject::transmit() {
    Value clientKeys = Value::record();
    // A store holding coins = 5 and s.rate = 2 posts only coins.
    for (const auto& [key, value] : store_->data().asRecord().fields) {
        if (!isServerKey(key))
            clientKeys.set(key, value);
    }
    // The server expects the body without a content type of our own.
    sendRequest(Request::post(API_URI(), {platform::value::writeJson(clientKeys), ""}));
}

void DeviceSharedObject::sendRequest(Request request) {
    if (request.url.empty()) {
        platform::runtime::Log::debug(
            "DSO: this build names no device-store server; the store keeps its data on this "
            "device");
        dsoOffline();
        return;
    }
    // The policy gives back a reason when it refuses the address and nothing when it accepts it.
    if (auto refusal = platform::http::AddressPolicy::refusal(request.url)) {
        platform::runtime::Log::debug("DSO: refusing the device-store server address: " + *refusal);
        dsoOffline();
        return;
    }
    // This replaces the whole header list, and it comes before logRequest so that the dump shows
    // what is sent.
    request.headers = {{"dso-tessid", tessid}, {"dso-package", packageName}, {"dso-ctx", context}};
    logRequest(request);
    auto* client = platform::http::HttpClient::current();
    if (!client) {
        QMGameWrapper::debug("DSO: IO Error event: no HTTP client");
        dsoOffline();
        return;
    }
    // Several requests can be under way, since each transmit adds one. Finished handles are
    // dropped here so that the list does not grow with every change.
    std::erase_if(requests_, [](const auto& r) { return !r.pending(); });
    requests_.push_back(
        client->send(std::move(request),
                     [this](const platform::http::Result& result) { handleResult(result); }));
}

void DeviceSharedObject::handleResult(const platform::http::Result& result) {
    using platform::http::Outcome;
    if (result.outcome == Outcome::Complete) {
        handleReply(result.body);
        return;
    }
    if (result.outcome == Outcome::SecurityError)
        QMGameWrapper::debug("DSO: Security Error event:" + result.error);
    else
        QMGameWrapper::debug("DSO: IO Error event:" + result.error);
    dsoOffline();
}

void DeviceSharedObject::handleReply(const std::string& body) {
    // Any completed reply ends the wait, even one that turns out to be unreadable below.
    manualTimeOut.stop();
    std::string error;
    auto reply = platform::value::parseJson(body, false, &error);
    // A reply the store cannot read is no sync: the store works on with its local data.
    if (!reply) {
        QMGameWrapper::debug("Error:" + error);
        dsoOffline();
        return;
    }
    // A reply whose subObjects is absent or is a list counts as an API error, and nothing of it is
    // merged.
    if (!(*reply)["subObjects"].isRecord()) {
        QMGameWrapper::debug("API Error:" + body);
        dsoOffline();
        return;
    }
    merge(*reply);
    // The flag is set and the merged data saved before the event, so listeners see the finished
    // state. A sync can also follow an offline period; isDsoOffline then stays true.
    synced = true;
    store_->flush();
    dispatchEventWith(EVENT_SYNCED);
}

void DeviceSharedObject::merge(const Value& reply) {
    // These keys are stored under their own names and replace local values; keys the reply leaves
    // out stay as they are.
    for (const auto& [key, value] : reply["subObjects"].asRecord().fields)
        store_->set(key, value);
    // A setting "rate" is stored as "s.rate", the key that getServerSetting("rate") reads. The
    // prefix also keeps it out of later transmits.
    for (const auto& [key, value] : reply["serverSettings"].asRecord().fields)
        store_->set("s." + key, value);
    platform::value::List names;
    // Entries that are not text are dropped, so "a", 7, "b" is stored as "a", "b". The new list
    // replaces the old one as a whole.
    for (const auto& name : reply["packageNames"].list()) {
        if (name.isText())
            names.push_back(name);
    }
    store_->set("s:packageNames", names);
}

platform::storage::FlushStatus DeviceSharedObject::flush() {
    transmit();
    // The status tells only how the local save went; the result of the request comes later,
    // through the events.
    return store_->flush();
}

void DeviceSharedObject::setProperty(const std::string& propertyName, Value value) {
    // Changes the store and sends the client keys, but does not save by itself: that is left to
    // flush, close or the next merged reply. Writes made through data() are not sent until a later
    // transmit.
    store_->set(propertyName, std::move(value));
    transmit();
}

void DeviceSharedObject::setDirty(const std::string&) {
    transmit();
}

const Value& DeviceSharedObject::getServerSetting(const std::string& setting) const {
    return store_->get("s." + setting);
}

const Value& DeviceSharedObject::getPackageNames() const {
    return store_->get("s:packageNames");
}

void DeviceSharedObject::dump() const {
    QMGameWrapper::debug("Dump--------------");
    for (const auto& [key, value] : store_->data().asRecord().fields)
        QMGameWrapper::debug(key + ": " + textOf(value));
}

void DeviceSharedObject::dsoOffline() {
    if (isDsoOffline)
        return;
    // The timer is stopped and the flag set before the event, so a listener whose own call fails
    // at once, such as setProperty without a server, does not raise the event again.
    manualTimeOut.stop();
    isDsoOffline = true;
    dispatchEventWith(EVENT_OFFLINE);
}

void DeviceSharedObject::close() {
    // Flushing must come first, as transmit and the save still read the store. Other objects of
    // the same device id share this store, so it is closed for them too.
    flush();
    store_->close();
}

void DeviceSharedObject::connect(const std::string&) {
    throw std::logic_error("connect() is unavailable for the DeviceSharedObject class");
}

void DeviceSharedObject::send() {
    throw std::logic_error("send() is unavailable for the DeviceSharedObject class");
}

}  // namespace net
