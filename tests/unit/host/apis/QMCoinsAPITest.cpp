/*
 * Drives the static coin client over HTTP against a local server, while a virtual clock decides
 * when time limits pass. The fixture gives the routes good replies and names the server in the
 * settings; a test then replaces single routes, makes calls, turns the loop until no call is
 * pending, and reads the client's static state or the requests the server recorded. A login comes
 * first for whatever needs a token, and it brings its own balance and apps requests with it. The
 * client's state outlives a test object, so it is reset after each test.
 */
#include "host/apis/QMCoinsAPI.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Log.h"

namespace apis {
namespace {

using fakes::http::Received;
using fakes::http::Reply;
using platform::http::Variables;
using platform::value::Value;
using qmgamewrapper::ALSettings;

Reply json(const std::string& body) {
    return Reply(200, body, "application/json");
}

/// The client on the virtual clock, against a local coin server named by `csu`.
class QMCoinsAPITest : public ::testing::Test {
protected:
    // The token "tok 1" holds a space, as does the device name used for logins, so a query that is
    // encoded wrongly shows up in the decoded pairs. Calling route again for the same path
    // replaces the reply given here.
    void SetUp() override {
        useServer(server.url(""));
        server.route("GET", "/api/loginFromDevice",
                     json(R"({"auth_hash":"tok 1","username":"Ann","device_id":"d-1"})"));
        server.route("GET", "/api/balance", json(R"([{"currency_id":"gold","amount":5}])"));
        server.route("GET", "/api/getInstalledApps", json(R"([{"app_id":"moss.one"}])"));
        server.route("GET", "/api/grantCurrency", json(R"({"ok":true})"));
        server.route("GET", "/api/spendCurrency", json(R"({"ok":true})"));
        server.route("GET", "/api/grantAppInstall",
                     json(R"({"apps":[{"app_id":"moss.two"}],"balance":[]})"));
        server.route("GET", "/api/getCurrencySchemas",
                     json(R"([{"currency":"gold","prefix":"$","suffix":" g"}])"));
    }
    // The gate is opened first, because a handler still waiting on it could not return, and the
    // server is destroyed right after this. The reset then clears the login, lists and callbacks
    // that the static client would carry into the next test.
    void TearDown() override {
        releaseHeld();
        QMCoinsAPI::reset();
    }

    // The root is pasted into the XML unescaped, so it must not contain characters such as & or <.
    void useServer(const std::string& root) {
        ALSettings::loadXML("<application><description><text lang=\"csu\">" + root +
                            "</text></description></application>");
    }

    /// Waits until every call has ended.
    void settle() {
        ASSERT_TRUE(
            fakes::http::runTurnsUntil(loop, [] { return QMCoinsAPI::pendingCalls() == 0; }));
    }
    // Settling also waits for the balance and apps list that follow a login. Tests that count
    // those requests must allow for one of each having been made here.
    void login(int32_t gameId = 7) {
        QMCoinsAPI::loginFromDevice("device 1", gameId);
        settle();
        ASSERT_TRUE(QMCoinsAPI::loggedIn);
    }

    // Takes the bare call name and returns copies in the order the server lists them, so a result
    // does not change when more requests arrive.
    std::vector<Received> requestsTo(const std::string& call) {
        std::vector<Received> found;
        for (const auto& r : server.received())
            if (r.path == "/api/" + call)
                found.push_back(r);
        return found;
    }
    // Returns the first value under the key. An absent key gives nullopt, which keeps it apart
    // from a key sent with an empty value.
    static std::optional<std::string> pair(const Received& r, const std::string& key) {
        for (const auto& [k, value] : platform::http::decodeForm(r.query))
            if (k == key)
                return value;
        return std::nullopt;
    }

    /// Holds that call's replies until releaseHeld.
    void hold(const std::string& call, Reply reply) {
        // A promise hands out its future just once, so a second hold in the same test needs a new
        // gate_ first. The shared future is copied into the handler, which lets several requests
        // wait on the one gate and lets later ones pass once it is open.
        auto gate = gate_.get_future().share();
        server.route("GET", "/api/" + call, [gate, reply](const Received&) {
            gate.wait();
            return reply;
        });
    }
    void releaseHeld() {
        // Setting a promise twice throws, and both a test and TearDown may call this; the flag
        // makes the second call do nothing.
        if (!released_) {
            gate_.set_value();
            released_ = true;
        }
    }

    // The order of these members matters: the loop is built from the clock and the client from the
    // loop. Destruction runs the other way, so the server goes before the client, and the client
    // before its loop.
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    std::promise<void> gate_;
    bool released_ = false;
};

TEST_F(QMCoinsAPITest, TheCoinStartGrantsTheInstallBeforeTheAppsListArrives) {
    // With the apps list held back, the client cannot yet know what is installed when the login
    // completes. The grant must go out all the same instead of waiting for the list.
    hold("getInstalledApps", json(R"([{"app_id":"moss.one"}])"));
    QMCoinsAPI::getCurrencySchemas();
    // Set before the login, since it runs as soon as the login has succeeded.
    QMCoinsAPI::onAuth = [](const Value&) { QMCoinsAPI::grantAppInstall("moss.two"); };
    QMCoinsAPI::loginFromDevice("device 1", 7);
    ASSERT_TRUE(fakes::http::runTurnsUntil(loop, [&] {
        return requestsTo("grantAppInstall").size() == 1 && requestsTo("balance").size() == 1 &&
               requestsTo("getInstalledApps").size() == 1;
    }));
    // Only the held reply names moss.one; the install grant's own reply may have come.
    EXPECT_FALSE(QMCoinsAPI::apps && *QMCoinsAPI::apps == std::vector<std::string>{"moss.one"})
        << "the apps list is still on its way";
    const auto grant = requestsTo("grantAppInstall").at(0);
    EXPECT_EQ(pair(grant, "app_id"), "moss.two");
    EXPECT_EQ(pair(grant, "game_id"), "7");
    EXPECT_EQ(pair(grant, "auth"), "tok 1");
    EXPECT_EQ(pair(grant, "device"), "d-1") << "the server's device id after the login";
    EXPECT_EQ(pair(requestsTo("loginFromDevice").at(0), "device"), "device 1");
    // The schemas are asked for before the login and carry no token, device or game id.
    EXPECT_EQ(requestsTo("getCurrencySchemas").at(0).query, "");
    releaseHeld();
    settle();
    EXPECT_EQ(QMCoinsAPI::username, "Ann");
    EXPECT_EQ(QMCoinsAPI::balance.at("gold"), 5);
}

// Neither call takes a game id, so the 7 has to come from what the login stored.
TEST_F(QMCoinsAPITest, GrantsAndSpendsCarryTheLoginsGameId) {
    login(7);
    QMCoinsAPI::grantCurrency("gold", 3, "bonus", "level_end");
    QMCoinsAPI::spendCurrency("gold", 2, "hint", "tap");
    settle();
    for (const char* call : {"grantCurrency", "spendCurrency"}) {
        SCOPED_TRACE(call);
        const auto sent = requestsTo(call).at(0);
        EXPECT_EQ(pair(sent, "game_id"), "7");
        EXPECT_EQ(pair(sent, "currency"), "gold");
        EXPECT_EQ(pair(sent, "auth"), "tok 1");
    }
    EXPECT_EQ(pair(requestsTo("grantCurrency").at(0), "amount"), "3");
    EXPECT_EQ(pair(requestsTo("spendCurrency").at(0), "reason"), "hint");
}

TEST_F(QMCoinsAPITest, NothingNeedingALoginIsSentBeforeItAndTransfersFailOnce) {
    int successes = 0;
    int failures = 0;
    auto succeeded = [&](const Value&) { ++successes; };
    auto failed = [&](const Value& v) {
        ++failures;
        EXPECT_TRUE(v.has("error"));
    };
    // Grant and spend report their failure in a later turn of the loop. The three calls after them
    // take no callbacks and are simply not sent.
    QMCoinsAPI::grantCurrency("gold", 1, "r", "t", succeeded, failed);
    QMCoinsAPI::spendCurrency("gold", 1, "r", "t", succeeded, failed);
    EXPECT_EQ(failures, 0) << "outcomes never arrive inside the caller's own call";
    QMCoinsAPI::requestBalance();
    QMCoinsAPI::getInstalledApps();
    QMCoinsAPI::grantAppInstall("moss.two");
    // The condition never holds, so the loop uses up its whole allowance, which gives a stray
    // request or a second callback the chance to appear.
    fakes::http::runTurnsUntil(
        loop, [] { return false; }, 100);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 2);
}

TEST_F(QMCoinsAPITest, AfterAFailedLoginEveryGrantAndSpendEndsInOneFailure) {
    struct Case {
        const char* name;
        std::optional<Reply> reply;  // none: the server has no such route
    };
    // What counts is a text token in a successful reply. A number as auth_hash is refused, and so
    // is a proper token that comes with status 500.
    const std::vector<Case> cases = {
        {"not JSON", Reply(200, "<html>", "text/html")},
        {"empty", Reply(200, "", "application/json")},
        {"null", json("null")},
        {"wrong types", json(R"({"auth_hash":5,"username":[],"device_id":{}})")},
        {"no token", json(R"({"username":"Ann","device_id":"d-1"})")},
        {"status 500", Reply(500, R"({"auth_hash":"tok"})", "application/json")},
        {"no routes", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMCoinsAPI::reset();
        // A case without a reply answers 404, because the good route from SetUp is still
        // registered.
        server.route("GET", "/api/loginFromDevice", c.reply ? *c.reply : Reply(404, ""));
        QMCoinsAPI::loginFromDevice("device 1", 7);
        settle();
        ASSERT_FALSE(QMCoinsAPI::loggedIn);
        std::vector<std::string> outcomes;
        for (const char* call : {"grant", "spend"}) {
            // The callbacks run in later turns, when this loop variable is gone, so call is
            // captured by value; outcomes lives until those turns are over.
            auto success = [&, call](const Value&) {
                outcomes.push_back(call + std::string(" ok"));
            };
            auto failure = [&, call](const Value&) {
                outcomes.push_back(call + std::string(" failed"));
            };
            if (std::string(call) == "grant")
                QMCoinsAPI::grantCurrency("gold", 1, "r", "t", success, failure);
            else
                QMCoinsAPI::spendCurrency("gold", 1, "r", "t", success, failure);
        }
        fakes::http::runTurnsUntil(
            loop, [] { return false; }, 50);
        // Comparing the whole list checks three things at once: each call ended, it ended once,
        // and the failures came in the order of the calls.
        EXPECT_EQ(outcomes, (std::vector<std::string>{"grant failed", "spend failed"}));
        EXPECT_TRUE(requestsTo("grantCurrency").empty());
        EXPECT_TRUE(requestsTo("spendCurrency").empty());
    }
}

TEST_F(QMCoinsAPITest, EveryBadTransferReplyReachesTheFailureCallback) {
    struct Case {
        const char* name;
        std::optional<Reply> reply;  // none: the server is gone
        bool success;
    };
    // An error key holding null counts as success for a transfer; an error with text in it is a
    // failure even with status 200.
    const std::vector<Case> cases = {
        {"a reply", json(R"({"granted":3})"), true},
        {"error null", json(R"({"error":null})"), true},
        {"error text", json(R"({"error":"no funds"})"), false},
        // The original client heard neither callback for these two.
        {"not JSON", Reply(200, "<html>", "text/html"), false},
        {"empty body", Reply(200, "", "application/json"), false},
        {"status 500", Reply(500, "{}", "application/json"), false},
        {"no server", std::nullopt, false},
    };
    login();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case points the client at an address where the test server is not listening.
        // The setting is not put back within the loop, so a case that needs the server has to
        // stand before it.
        if (c.reply)
            server.route("GET", "/api/grantCurrency", *c.reply);
        else
            useServer("http://127.0.0.1:1");
        // Counts are compared with this baseline because the login and the earlier cases have
        // already asked for the balance.
        const size_t balances = requestsTo("balance").size();
        // Stays empty if neither callback runs, which differs from both true and false and so
        // fails the comparison below.
        std::optional<bool> success;
        Value got;
        QMCoinsAPI::grantCurrency(
            "gold", 1, "r", "t",
            [&](const Value& v) {
                success = true;
                got = v;
            },
            [&](const Value& v) {
                success = false;
                got = v;
            });
        settle();
        EXPECT_EQ(success, c.success);
        // A failure hands over a value with an error key even when the server's reply had none, as
        // with an empty body.
        EXPECT_TRUE(c.success || got.has("error"));
        if (c.reply) {
            EXPECT_EQ(requestsTo("balance").size(), balances + 1) << "the balance is asked again";
        }
    }
}

TEST_F(QMCoinsAPITest, ALateTransferReplyIsItsOneOutcomeAndTheBalanceIsReadMeanwhile) {
    struct Case {
        const char* call;
        const char* reply;
        const char* outcome;
    };
    const Case cases[] = {
        {"spendCurrency", R"({"ok":true})", "success"},
        {"grantCurrency", R"({"error":"no funds"})", "failure: no funds"},
    };
    login();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The previous round has opened its gate for good, so each round needs a new promise and a
        // cleared flag before it can hold a reply.
        gate_ = std::promise<void>();
        released_ = false;
        hold(c.call, json(c.reply));
        std::vector<std::string> outcomes;
        auto success = [&](const Value&) { outcomes.push_back("success"); };
        auto failure = [&](const Value& v) {
            outcomes.push_back("failure: " + v["error"].asText());
        };
        if (std::string(c.call) == "spendCurrency")
            QMCoinsAPI::spendCurrency("gold", 1, "r", "t", success, failure);
        else
            QMCoinsAPI::grantCurrency("gold", 1, "r", "t", success, failure);
        // The clock may move only after the request has reached the server; otherwise the time
        // limit would not be tested on a call whose reply is outstanding.
        ASSERT_TRUE(
            fakes::http::runTurnsUntil(loop, [&] { return requestsTo(c.call).size() == 1; }));
        const size_t balances = requestsTo("balance").size();
        // Passing the limit does not end the transfer. It makes the client read the balance, which
        // may already show what the server did.
        clock->advance(QMCoinsAPI::TIME_LIMIT_MS);
        loop.runTurn();
        EXPECT_TRUE(fakes::http::runTurnsUntil(loop, [&] {
            return requestsTo("balance").size() == balances + 1;
        })) << "the balance is read again while the reply is late";
        clock->advance(5 * QMCoinsAPI::TIME_LIMIT_MS);
        loop.runTurn();
        EXPECT_TRUE(outcomes.empty()) << "a time-out is no outcome: the server may still act";
        releaseHeld();
        settle();
        // The extra turns would let a second outcome or a repeated request show itself before the
        // counts are checked.
        fakes::http::runTurnsUntil(
            loop, [] { return false; }, 50);
        EXPECT_EQ(outcomes, (std::vector<std::string>{c.outcome}));
        EXPECT_EQ(requestsTo(c.call).size(), 1u) << "sent once, never again";
        server.route("GET", std::string("/api/") + c.call, json(R"({"ok":true})"));
    }
}

TEST_F(QMCoinsAPITest, OtherCallsStillFailAtTheTimeLimit) {
    login();
    hold("getInstalledApps", json(R"([{"app_id":"moss.late"}])"));
    platform::runtime::LogCapture log;
    QMCoinsAPI::getInstalledApps();
    // The first of the two requests is the one the login made; the second is the held one.
    ASSERT_TRUE(fakes::http::runTurnsUntil(
        loop, [&] { return requestsTo("getInstalledApps").size() == 2; }));
    // Unlike a grant or spend, a list request is given up at the limit. Its reply, let through
    // afterwards, must not change the stored apps.
    clock->advance(QMCoinsAPI::TIME_LIMIT_MS);
    loop.runTurn();
    EXPECT_TRUE(log.contains("AppsListError:no reply in time"));
    releaseHeld();
    settle();
    EXPECT_NE(QMCoinsAPI::apps, std::optional<std::vector<std::string>>({"moss.late"}));
}

TEST_F(QMCoinsAPITest, AServerRootEndingInASlashPutsOneSlashOnTheWire) {
    useServer(server.url("") + "/");
    login();
    QMCoinsAPI::grantCurrency("gold", 1, "r", "t");
    settle();
    EXPECT_EQ(requestsTo("grantCurrency").size(), 1u);
    // rfind with position 0 tests for a prefix, so a path starting with two slashes would fail
    // here.
    for (const auto& r : server.received())
        EXPECT_EQ(r.path.rfind("/api/", 0), 0u) << r.path;
}

TEST_F(QMCoinsAPITest, ALoginWithoutATokenLeavesTheClientLoggedOut) {
    platform::runtime::LogCapture log;
    // Four ways to lack a token: an object without one, a list, text that is not JSON, and an
    // error reply.
    for (const char* body : {R"({"username":"Ann"})", R"([1])", "not json", R"({"error":"x"})"}) {
        SCOPED_TRACE(body);
        server.route("GET", "/api/loginFromDevice", json(body));
        bool authed = false;
        QMCoinsAPI::onAuth = [&](const Value&) { authed = true; };
        QMCoinsAPI::loginFromDevice("device 1", 7);
        settle();
        EXPECT_FALSE(QMCoinsAPI::loggedIn);
        EXPECT_FALSE(authed);
    }
    EXPECT_TRUE(log.contains("[APICall] Error"));
    // A login that fails must not start the balance request that follows a good one.
    EXPECT_EQ(requestsTo("balance").size(), 0u);
}

TEST_F(QMCoinsAPITest, BalanceListsAddAndOverwriteButNeverRemove) {
    int changes = 0;
    QMCoinsAPI::onBalanceChange = [&] { ++changes; };
    server.route("GET", "/api/balance",
                 json(R"([{"currency_id":"gold","amount":5},{"currency_id":"gems","amount":2}])"));
    login();
    // Gold is overwritten with 9, and gems keeps its 2 although this list leaves it out. The entry
    // without a currency_id and the one whose amount is text are passed over without spoiling the
    // rest.
    server.route("GET", "/api/balance",
                 json(R"([{"currency_id":"gold","amount":9},{"amount":4},)"
                      R"({"currency_id":"ruby","amount":"lots"}])"));
    QMCoinsAPI::requestBalance();
    settle();
    EXPECT_EQ(QMCoinsAPI::balance, (std::map<std::string, double>{{"gold", 9}, {"gems", 2}}));
    server.route("GET", "/api/balance", json(R"({"gold":1})"));
    QMCoinsAPI::requestBalance();
    settle();
    EXPECT_EQ(QMCoinsAPI::balance.at("gold"), 9) << "a reply that is no list changes nothing";
    // One change comes from the login's balance and one from the second list; the reply that is no
    // list does not call onBalanceChange.
    EXPECT_EQ(changes, 2);
}

TEST_F(QMCoinsAPITest, AnInstallTheServerKnowsIsNotGrantedAgain) {
    login();
    EXPECT_EQ(QMCoinsAPI::apps, (std::vector<std::string>{"moss.one"}));
    // The login has already fetched a list naming moss.one, so this call sends nothing and the
    // single request recorded below is for moss.two.
    QMCoinsAPI::grantAppInstall("moss.one");
    QMCoinsAPI::grantAppInstall("moss.two");
    settle();
    EXPECT_EQ(requestsTo("grantAppInstall").size(), 1u);
    EXPECT_EQ(QMCoinsAPI::apps, (std::vector<std::string>{"moss.two"}))
        << "the reply's list replaces the old one";
    // This call expects a bare list. An object with an apps key is the form of a grant's reply,
    // and here it must leave the stored apps alone.
    server.route("GET", "/api/getInstalledApps", json(R"({"apps":[]})"));
    QMCoinsAPI::getInstalledApps();
    settle();
    EXPECT_EQ(QMCoinsAPI::apps, (std::vector<std::string>{"moss.two"}));
}

TEST_F(QMCoinsAPITest, CurrenciesAreWrittenByTheirSchema) {
    QMCoinsAPI::getCurrencySchemas();
    settle();
    // The text is prefix, amount and suffix joined: "$", "12" and " g". A currency without a
    // schema is written as the bare amount, and a missing prefix or suffix adds nothing.
    EXPECT_EQ(QMCoinsAPI::formatCurrency("gold", "12"), "$12 g");
    EXPECT_EQ(QMCoinsAPI::formatCurrency("gems", "12"), "12");
    server.route("GET", "/api/getCurrencySchemas", json(R"([{"currency":"gems","suffix":"*"}])"));
    QMCoinsAPI::getCurrencySchemas();
    settle();
    EXPECT_EQ(QMCoinsAPI::formatCurrency("gems", "3"), "3*");
    EXPECT_EQ(QMCoinsAPI::formatCurrency("gold", "3"), "3") << "the schemas are replaced whole";
    // A reply that cannot be read keeps the schemas from the last good one.
    server.route("GET", "/api/getCurrencySchemas", Reply(200, "oops"));
    QMCoinsAPI::getCurrencySchemas();
    settle();
    EXPECT_EQ(QMCoinsAPI::formatCurrency("gems", "3"), "3*");
}

TEST_F(QMCoinsAPITest, OddEntriesOfTheServersListsAreSaid) {
    login();
    struct Case {
        std::string path, body, line;
        std::function<void()> ask;
    };
    const std::vector<Case> cases = {
        {"/api/balance", R"([{"currency_id":"gold","amount":1e300}])",
         "balance of gold is out of range", [] { QMCoinsAPI::requestBalance(); }},
        {"/api/balance", R"([{"currency_id":"gold","amount":-1e308}])",
         "balance of gold is out of range", [] { QMCoinsAPI::requestBalance(); }},
        {"/api/getInstalledApps", R"([{"app_id":"moss.one"},{"app":3}])",
         "skipped an installed app without an app_id", [] { QMCoinsAPI::getInstalledApps(); }},
        {"/api/getCurrencySchemas", R"([{"currency":"gems"},{"prefix":"$"}])",
         "skipped a currency schema without a currency", [] { QMCoinsAPI::getCurrencySchemas(); }},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the line must come from this request and not from an
        // earlier case with the same text.
        platform::runtime::LogCapture log;
        server.route("GET", c.path, json(c.body));
        c.ask();
        settle();
        EXPECT_TRUE(log.contains(c.line)) << c.body;
    }
    // The second balance case ran last, so its amount is the one kept: being out of range is
    // logged but does not drop the entry.
    EXPECT_EQ(QMCoinsAPI::balance.at("gold"), -1e308) << "the balance is still taken as it came";
    EXPECT_EQ(QMCoinsAPI::apps, (std::vector<std::string>{"moss.one"}));
}

}  // namespace
}  // namespace apis
