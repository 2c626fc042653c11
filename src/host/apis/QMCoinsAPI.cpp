/*
 * Keeps the coin server session in static members and talks to the server through APICall objects
 * held in a table until they finish. A login reply fills the session, then asks for the balance
 * and the installed apps; replies update the static state first and run the change hooks
 * afterwards. Grants and spends share one path that never adjusts the balance locally but reads it
 * again from the server. Calls that need a login test loggedIn first, because their device and
 * auth pairs come from the login reply.
 */
#include "host/apis/QMCoinsAPI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "host/apis/APICall.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace apis {

using platform::runtime::Log;
using platform::value::Value;

// These statics hold one session for the whole program. The initial values here are the ones reset
// puts back.
int32_t QMCoinsAPI::gameId = 1;
bool QMCoinsAPI::loggedIn = false;
std::string QMCoinsAPI::auth;
std::string QMCoinsAPI::username;
std::string QMCoinsAPI::deviceId;
Value QMCoinsAPI::userObject;
// Keyed by currency id as text. An absent key means that no amount has been received for that
// currency.
std::map<std::string, double> QMCoinsAPI::balance;
// Unset until a list arrives, which differs from an empty list: grantAppInstall relies on an entry
// being present before it skips a call.
std::optional<std::vector<std::string>> QMCoinsAPI::apps;
std::map<std::string, Value> QMCoinsAPI::currencies;
std::function<void(const Value&)> QMCoinsAPI::onAuth;
QMCoinsAPI::Hook QMCoinsAPI::onBalanceChange;
QMCoinsAPI::Hook QMCoinsAPI::onAppsChange;

namespace {

using Callback = QMCoinsAPI::Callback;

// Owns the calls in progress. Removing an entry destroys its APICall, so an entry must stay until
// the call's done function runs.
struct Calls {
    std::map<uint64_t, std::unique_ptr<APICall>> running;
    uint64_t next = 0;
};

Calls& calls() {
    static Calls c;
    return c;
}

std::string errorText(const Value& failure) {
    // An error that isn't a text, such as a number or a record, is rendered as text so that it can
    // still be logged.
    const Value& error = failure["error"];
    return error.isText() ? error.asText() : error.toString();
}

void logError(const Value& failure) {
    Log::debug("[APICall] Error" + errorText(failure));
}

/// A failure of our own making: a reply that is JSON but not of the shape the call needs.
Value malformed(const std::string& what) {
    return APICall::errorRecord(what);
}

/// A record member read as a key: a text as it is, a number in decimal, anything else none.
std::optional<std::string> keyOf(const Value& v) {
    if (v.isText() && !v.asText().empty())
        return v.asText();
    // The integer 7 and the text "7" give the same key, so replies may use either form. A number
    // not held as an integer gives no key.
    if (v.type() == Value::Type::Integer)
        return v.toString();
    return std::nullopt;
}

CallRules coinRules() {
    // The false means that a reply with a null error member counts as a success on this server.
    return {"coin server", false, QMCoinsAPI::TIME_LIMIT_MS};
}

void send(const std::string& name, platform::http::Variables pairs, Callback onSuccess,
          Callback onError, CallRules rules = coinRules()) {
    // A missing setting becomes an empty root, which APICall reports as a failure instead of
    // sending.
    const std::string root =
        qmgamewrapper::ALSettings::getSetting(QMCoinsAPI::SERVER_SETTING).value_or("");
    const uint64_t id = calls().next++;
    // The call is stored under its id, and the done function captures only that id, so the
    // clean-up needs no pointer to the call. A caller that passes no error callback gets its
    // failures logged.
    calls().running[id] = std::make_unique<APICall>(
        root, name, pairs, std::move(onSuccess), onError ? std::move(onError) : logError,
        [id] { calls().running.erase(id); }, std::move(rules));
}

platform::http::Variables withLogin(platform::http::Variables pairs) {
    // Device and auth go in front of the call's own pairs. They are read at the time of sending,
    // so a call made after a new login carries the new values.
    pairs.insert(pairs.begin(), {{"device", QMCoinsAPI::deviceId}, {"auth", QMCoinsAPI::auth}});
    return pairs;
}

/// Takes a balance list; false when it is no list.
bool takeBalance(const Value& reply) {
    if (!reply.isList())
        return false;
    // Entries are merged into the map: a currency that the reply leaves out keeps its earlier
    // amount. A bad entry is skipped without rejecting the rest.
    for (const auto& entry : reply.list()) {
        auto currency = keyOf(entry["currency_id"]);
        if (!currency || !entry["amount"].isNumber()) {
            Log::debug("QMCoinsAPI: skipped a balance entry without currency or amount");
            continue;
        }
        const double amount = entry["amount"].asNumber();
        // Taken as it comes, but no game counts a balance outside a whole 32-bit number.
        if (!std::isfinite(amount) || amount < 0 || amount > INT32_MAX ||
            std::trunc(amount) != amount)
            Log::debug("QMCoinsAPI: [WARNING] the balance of " + *currency + " is out of range (" +
                       entry["amount"].toString() + ")");
        // An amount such as 2.5 or -1 is logged as out of range but stored all the same, so
        // readers of the map must do their own range check.
        QMCoinsAPI::balance[*currency] = amount;
        Log::debug("QMCoinsAPI: balance " + *currency + " = " + entry["amount"].toString());
    }
    // Runs once per list, after all entries are in, even when the list is empty or no amount
    // changed.
    if (QMCoinsAPI::onBalanceChange)
        QMCoinsAPI::onBalanceChange();
    return true;
}

/// Takes a list of installed apps; false when it is no list.
bool takeApps(const Value& reply) {
    if (!reply.isList())
        return false;
    std::vector<std::string> ids;
    for (const auto& entry : reply.list()) {
        if (auto id = keyOf(entry["app_id"]))
            ids.push_back(*id);
        else
            Log::debug("QMCoinsAPI: skipped an installed app without an app_id");
    }
    // Unlike the balance, the list is replaced as a whole, so an app missing from the reply is
    // forgotten. It is built aside first, and the hook sees only the finished list.
    QMCoinsAPI::apps = std::move(ids);
    if (QMCoinsAPI::onAppsChange)
        QMCoinsAPI::onAppsChange();
    return true;
}

void onLogin(const Value& reply) {
    // A reply without a token changes nothing, so an earlier login stays in force.
    if (!reply.isRecord() || reply["auth_hash"].asText().empty()) {
        logError(malformed("the login reply holds no access token"));
        return;
    }
    // The session must be filled before the hook and the two requests below: both requests return
    // at once while loggedIn is false, and they send the auth and device id stored here. The
    // device id is the one from the reply, not the one passed to loginFromDevice.
    QMCoinsAPI::loggedIn = true;
    QMCoinsAPI::auth = reply["auth_hash"].asText();
    QMCoinsAPI::username = reply["username"].asText();
    QMCoinsAPI::deviceId = reply["device_id"].asText();
    QMCoinsAPI::userObject = reply;
    if (QMCoinsAPI::onAuth)
        QMCoinsAPI::onAuth(reply);
    QMCoinsAPI::requestBalance();
    QMCoinsAPI::getInstalledApps();
}

/// A grant or spend may already have moved money when its reply is late: the call waits for
/// that reply rather than failing, and meanwhile the balance is read again.
CallRules transferRules() {
    CallRules rules = coinRules();
    rules.onSlowReply = [] { QMCoinsAPI::requestBalance(); };
    // Gives the transfer itself longer than the ordinary limit, so the late reply can still arrive
    // after onSlowReply has run.
    rules.waitLimitMs = QMCoinsAPI::TRANSFER_WAIT_LIMIT_MS;
    return rules;
}

// The shared path of grants and spends, which differ only in the call name. Both outcomes ask for
// the balance before running the caller's callback, so that callback can't count on the balance
// map being up to date yet.
void transfer(const std::string& call, const std::string& currency, int32_t amount,
              const std::string& reason, const std::string& trigger, Callback onSuccess,
              Callback onFailure) {
    if (!QMCoinsAPI::loggedIn) {
        // The caller waits for an outcome; it comes on a later turn, as a reply would.
        Log::debug("QMCoinsAPI: " + call + " not sent: not logged in to the coin server");
        const Value failure = APICall::errorRecord("not logged in to the coin server");
        if (!onFailure)
            return;
        // Without a run loop there is no later turn, so the failure is reported at once.
        if (auto* loop = platform::runtime::RunLoop::current())
            loop->post([onFailure, failure] { onFailure(failure); });
        else
            onFailure(failure);
        return;
    }
    auto failed = [onFailure](const Value& failure) {
        Log::debug("Transfer Error" + errorText(failure));
        // The balance is read again after a failure too, since a failed transfer doesn't prove
        // that the server left the money alone.
        QMCoinsAPI::requestBalance();
        if (onFailure)
            onFailure(failure);
    };
    auto succeeded = [onSuccess](const Value& reply) {
        Log::debug("Succesful Transfer");
        QMCoinsAPI::requestBalance();
        if (onSuccess)
            onSuccess(reply);
    };
    send(call,
         withLogin({{"currency", currency},
                    {"amount", std::to_string(amount)},
                    {"reason", reason},
                    {"trigger", trigger},
                    {"game_id", std::to_string(QMCoinsAPI::gameId)}}),
         succeeded, failed, transferRules());
}

}  // namespace

void QMCoinsAPI::loginFromDevice(const std::string& device, int32_t game) {
    // Stored at once, whatever the outcome of the login, because later transfers and install
    // grants send it.
    gameId = game;
    send("loginFromDevice", {{"device", device}}, onLogin, {});
}

void QMCoinsAPI::requestBalance() {
    // Does nothing before login, so the transfer handlers can call it without a check of their
    // own.
    if (!loggedIn)
        return;
    send("balance", withLogin({}),
         [](const Value& reply) {
             if (!takeBalance(reply))
                 logError(malformed("the balance reply is no list"));
         },
         {});
}

// The amount goes to the server as given; its sign and size aren't checked here.
void QMCoinsAPI::grantCurrency(const std::string& currency, int32_t amount,
                               const std::string& reason, const std::string& trigger,
                               Callback successCallback, Callback failedCallback) {
    transfer("grantCurrency", currency, amount, reason, trigger, std::move(successCallback),
             std::move(failedCallback));
}

// The known balance isn't consulted, so whether the spend is covered is for the server to decide.
void QMCoinsAPI::spendCurrency(const std::string& currency, int32_t amount,
                               const std::string& reason, const std::string& trigger,
                               Callback successCallback, Callback failedCallback) {
    transfer("spendCurrency", currency, amount, reason, trigger, std::move(successCallback),
             std::move(failedCallback));
}

void QMCoinsAPI::getInstalledApps() {
    if (!loggedIn)
        return;
    // One handler serves both a failed call and a reply of the wrong shape, so both appear in the
    // log under the same prefix.
    auto appsError = [](const Value& failure) {
        Log::debug("AppsListError:" + errorText(failure));
    };
    send(
        "getInstalledApps", withLogin({}),
        [appsError](const Value& reply) {
            if (!takeApps(reply))
                appsError(malformed("the list of apps is no list"));
        },
        appsError);
}

void QMCoinsAPI::grantAppInstall(const std::string& appId) {
    if (!loggedIn)
        return;
    // Skips the call only when the app is known to be installed. While the list is still unset,
    // the grant is sent.
    if (apps && std::find(apps->begin(), apps->end(), appId) != apps->end())
        return;
    send("grantAppInstall", withLogin({{"app_id", appId}, {"game_id", std::to_string(gameId)}}),
         [](const Value& reply) {
             // Both parts are taken before the test. Calling them inside the condition would skip
             // the balance whenever the apps part failed. One usable part is enough, and each runs
             // its own hook.
             const bool tookApps = takeApps(reply["apps"]);
             const bool tookBalance = takeBalance(reply["balance"]);
             if (!tookApps && !tookBalance)
                 logError(malformed("the install grant reply holds neither apps nor balance"));
         },
         {});
}

void QMCoinsAPI::getCurrencySchemas() {
    // Needs no login and sends no pairs.
    send("getCurrencySchemas", {},
         [](const Value& reply) {
             if (!reply.isList()) {
                 logError(malformed("the currency schemas are no list"));
                 return;
             }
             // Cleared only once the reply is known to be a list, so a malformed reply leaves the
             // earlier schemas usable.
             currencies.clear();
             for (const auto& schema : reply.list()) {
                 if (auto currency = keyOf(schema["currency"]))
                     currencies[*currency] = schema;
                 else
                     Log::debug("QMCoinsAPI: skipped a currency schema without a currency");
             }
         },
         {});
}

std::string QMCoinsAPI::formatCurrency(const std::string& currency, const std::string& amount) {
    // With prefix "+" and suffix " c", amount "50" becomes "+50 c". A currency without a schema,
    // which includes every currency before the schemas arrive, gives the amount unchanged.
    auto schema = currencies.find(currency);
    if (schema == currencies.end())
        return amount;
    return schema->second["prefix"].asText() + amount + schema->second["suffix"].asText();
}

size_t QMCoinsAPI::pendingCalls() {
    // A call counts until its done function has run, so with a run loop it is still included while
    // its own callback runs.
    return calls().running.size();
}

void QMCoinsAPI::reset() {
    // The counter must be saved before the table is replaced, as a new table starts at 0. After
    // five calls the next id is still 5.
    const uint64_t next = calls().next;
    // Destroys the calls in progress. Outcomes they had already posted for refused sends are
    // dropped by APICall's own check.
    calls() = Calls();
    // Ids are never reused, so a late clean-up of a forgotten call finds nothing.
    calls().next = next;
    gameId = 1;
    loggedIn = false;
    auth.clear();
    username.clear();
    deviceId.clear();
    userObject = Value();
    balance.clear();
    apps.reset();
    currencies.clear();
    onAuth = nullptr;
    onBalanceChange = nullptr;
    onAppsChange = nullptr;
}

}  // namespace apis
