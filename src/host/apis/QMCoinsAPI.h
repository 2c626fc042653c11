#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace apis {

/// The client of the maker's coin server: a cross-game currency account keyed by device. It
/// logs the device in, keeps the balance per currency and the apps the server knows to be
/// installed, grants and spends currency, reports app installs and reads how currencies are
/// written. Class-wide state, one client per process; each call is one GET of the server's
/// root (build setting `csu`) + "/api/" + the call's name, answered with JSON.
class QMCoinsAPI {
public:
    using Callback = std::function<void(const platform::value::Value&)>;
    using Hook = std::function<void()>;

    static constexpr const char* SERVER_SETTING = "csu";
    /// A call whose reply has not come after this long fails; a grant or spend instead asks
    /// for the balance again and goes on waiting for its own reply.
    static constexpr double TIME_LIMIT_MS = 20000;
    /// How long a grant or spend waits for its reply before its outcome counts as unknown.
    static constexpr double TRANSFER_WAIT_LIMIT_MS = 120000;

    static int32_t gameId;
    static bool loggedIn;
    /// The login's access token, sent back with every later call; never logged.
    static std::string auth;
    static std::string username;
    static std::string deviceId;
    static platform::value::Value userObject;
    static std::map<std::string, double> balance;
    /// Absent until the first list of installed apps arrives.
    static std::optional<std::vector<std::string>> apps;
    static std::map<std::string, platform::value::Value> currencies;

    static std::function<void(const platform::value::Value&)> onAuth;
    static Hook onBalanceChange;
    static Hook onAppsChange;

    static void loginFromDevice(const std::string& deviceId, int32_t gameId);
    static void requestBalance();
    /// A grant or spend ends in exactly one of its callbacks: the server's reply, however late,
    /// or a failure (at once when no login holds, with `outcome_unknown` when the reply never
    /// came). Nothing is ever sent twice.
    static void grantCurrency(const std::string& currency, int32_t amount,
                              const std::string& reason, const std::string& trigger,
                              Callback successCallback = {}, Callback failedCallback = {});
    static void spendCurrency(const std::string& currency, int32_t amount,
                              const std::string& reason, const std::string& trigger,
                              Callback successCallback = {}, Callback failedCallback = {});
    static void getInstalledApps();
    static void grantAppInstall(const std::string& appId);
    static void getCurrencySchemas();
    static std::string formatCurrency(const std::string& currency, const std::string& amount);

    /// Calls still waiting for their reply.
    static size_t pendingCalls();
    /// Forgets everything, calls in flight included (their callbacks never run).
    static void reset();
};

}  // namespace apis
