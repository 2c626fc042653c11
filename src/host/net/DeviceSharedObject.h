#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/http/RequestHandle.h"
#include "platform/http/Result.h"
#include "platform/runtime/Timer.h"
#include "platform/storage/LocalStore.h"
#include "platform/value/Value.h"

namespace net {

/// The per-device key-value store: a local store of the device id, mirrored to the maker's
/// device-store server. Keys beginning "s." or "s:" belong to the server: they are
/// filled from its replies and never sent. Every request goes to the server's root with the
/// headers "dso-tessid", "dso-package" and "dso-ctx"; every reply with `subObjects` is merged.
/// Events: "dso_synced" after each merge, "dso_offline" at most once.
class DeviceSharedObject : public platform::events::EventDispatcher {
public:
    static constexpr const char* EVENT_SYNCED = "dso_synced";
    static constexpr const char* EVENT_OFFLINE = "dso_offline";
    static constexpr double FETCH_TIME_OUT_MS = 20000;
    /// The build setting that holds the server's root address.
    static constexpr const char* SERVER_SETTING = "dsu";
    static constexpr const char* DESKTOP_CONTEXT = "desktop";

    /// The store made by prefetch; none when the build switched the store off.
    static std::shared_ptr<DeviceSharedObject> instance;
    /// One local store per device id for the whole run; only the first object of an id fetches.
    static std::map<std::string, std::shared_ptr<platform::storage::LocalStore>> _fetchCache;
    /// The server's root address (build setting `dsu`); empty when the build has no server.
    static std::string API_URI();

    /// Makes the store and keeps it in `instance`.
    static void prefetch(const std::string& deviceID, const std::string& currentPackageName = "",
                         const std::string& context = "");

    DeviceSharedObject(const std::string& deviceId, const std::string& currentPackageName = "",
                       const std::string& context = "");
    ~DeviceSharedObject() override;

    /// The local store; users read and write its keys directly.
    platform::storage::LocalStore& data() { return *store_; }
    /// Sends the client keys to the server, then saves locally.
    platform::storage::FlushStatus flush();
    void setProperty(const std::string& propertyName, platform::value::Value value = {});
    /// Sends the client keys to the server (the name plays no part).
    void setDirty(const std::string& propertyName);
    const platform::value::Value& getServerSetting(const std::string& setting) const;
    const platform::value::Value& getPackageNames() const;
    /// Writes every key and value to the host's debug log.
    void dump() const;
    void dsoOffline();
    /// Flushes and closes the local store.
    void close();
    void clear() {}
    [[noreturn]] void connect(const std::string& connection);
    [[noreturn]] void send();

    std::string tessid;
    std::string packageName;
    std::string context;
    bool synced = false;
    bool isDsoOffline = false;

private:
    void fetch();
    void transmit();
    void sendRequest(platform::http::Request request);
    void handleResult(const platform::http::Result& result);
    void handleReply(const std::string& body);
    void merge(const platform::value::Value& reply);

    std::shared_ptr<platform::storage::LocalStore> store_;
    platform::runtime::Timer manualTimeOut{FETCH_TIME_OUT_MS, 1};
    platform::events::ScopedListeners listeners_;
    std::vector<platform::http::RequestHandle> requests_;
};

}  // namespace net
