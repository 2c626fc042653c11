/*
 * Drives the static game-data client, which sends stats and subscriptions, over HTTP against a
 * local server. The fixture names the server in the settings and calls init, whose three values
 * then travel with the calls; tests read the recorded queries back as decoded pairs or note which
 * callback ran. In a combined build the client also times each game between comboGameLoaded and
 * unloadComboGame, and the virtual clock sets those times. The client's state is static and is
 * reset after each test.
 */
#include "host/apis/QMGameDataAPI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/extensions/ReferralExtension.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/tessid/Tessid.h"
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

/// The client on the virtual clock, against a local game-data server named by `gdu`.
class QMGameDataAPITest : public ::testing::Test {
protected:
    void SetUp() override {
        useServer(server.url(""));
        server.route("GET", "/api/logStat", Reply(200, "{\"ok\":true}", "application/json"));
        server.route("GET", "/api/subscribe", Reply(200, "[]", "application/json"));
        // These values come back as the game_id, device and context pairs of the requests.
        QMGameDataAPI::init("lantern", "dev 1", "googleplay");
    }
    void TearDown() override { QMGameDataAPI::reset(); }

    void useServer(const std::string& root) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description><text lang=\"gdu\">" +
                            root + "</text></description></application>");
    }

    /// The query pairs of the n-th request, decoded.
    Variables pairs(size_t n) {
        // Counts from 0 and turns the loop until that request has arrived, so tests also call
        // pairs just to wait before the next step. EXPECT_ is used because ASSERT_ cannot stand in
        // a function that returns a value.
        EXPECT_TRUE(fakes::http::runTurnsUntil(loop, [&] { return server.requestCount() > n; }));
        return platform::http::decodeForm(server.received().at(n).query);
    }
    // An absent key gives nullopt, so a pair left out can be told from one sent empty.
    static std::optional<std::string> pair(const Variables& v, const std::string& key) {
        for (const auto& [k, value] : v)
            if (k == key)
                return value;
        return std::nullopt;
    }

    /// Sends stat 1 and waits for its outcome; true when the success callback ran.
    std::optional<bool> outcomeOf(const Reply& reply, Value* got) {
        server.route("GET", "/api/logStat", reply);
        // Stays empty when neither callback runs, so a lost outcome matches neither true nor
        // false.
        std::optional<bool> success;
        QMGameDataAPI::logStat(
            1, "",
            [&](const Value& v) {
                success = true;
                *got = v;
            },
            [&](const Value& v) {
                success = false;
                *got = v;
            });
        fakes::http::runTurnsUntil(loop, [&] { return success.has_value(); });
        return success;
    }

    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
};

TEST_F(QMGameDataAPITest, CallsCarryTheirPairsAndLeaveOutEmptyOnes) {
    // Requests travel side by side, so each is sent once the one before has arrived.
    const std::vector<std::function<void()>> calls = {
        [] { QMGameDataAPI::logStat(8); }, [] { QMGameDataAPI::logStat(6, ""); },
        [] { QMGameDataAPI::subscribe("a@b.example", ""); },
        [] { QMGameDataAPI::subscribe("a@b.example", "Ann"); }};
    std::vector<Variables> sent;
    for (const auto& call : calls) {
        call();
        // Before the push, sent.size() is the index of the request just made: 0 for the first
        // call, 1 for the second.
        sent.push_back(pairs(sent.size()));
    }
    for (const auto& p : sent) {
        EXPECT_EQ(pair(p, "game_id"), "lantern");
        EXPECT_EQ(pair(p, "device"), "dev 1");
        EXPECT_EQ(pair(p, "context"), "googleplay");
        EXPECT_FALSE(pair(p, "data"));
    }
    EXPECT_EQ(pair(sent[0], "stat"), "8");
    EXPECT_EQ(pair(sent[2], "email"), "a@b.example");
    EXPECT_FALSE(pair(sent[2], "name"));
    EXPECT_EQ(pair(sent[3], "name"), "Ann");
    EXPECT_EQ(server.received().at(3).path, "/api/subscribe");
}

TEST_F(QMGameDataAPITest, AServerRootEndingInSlashesPutsOneSlashOnTheWire) {
    for (const char* tail : {"/", "//"}) {
        SCOPED_TRACE(tail);
        useServer(server.url("") + tail);
        Value got;
        EXPECT_EQ(outcomeOf(Reply(200, "{}", "application/json"), &got), true);
        EXPECT_EQ(server.received().back().path, "/api/logStat");
    }
}

// If init were to keep the fixed text, installs without the extension would share one device id;
// the client sends the Tessid in its place.
TEST_F(QMGameDataAPITest, ADeviceWithoutTheReferralExtensionSendsItsOwnInstallId) {
    // The host passes the referral extension's id, which is a fixed text without it.
    QMGameDataAPI::init("lantern", extensions::ReferralExtension::getDeviceID(), "desktop");
    QMGameDataAPI::logStat(36);
    const auto device = pair(pairs(0), "device");
    ASSERT_TRUE(device);
    EXPECT_NE(*device, extensions::ReferralExtension::NO_DEVICE_ID);
    EXPECT_EQ(*device, tessid::Tessid::getTessid());
    EXPECT_FALSE(device->empty());
}

TEST_F(QMGameDataAPITest, ALinkWithQuerySignsArrivesAsOneDataValue) {
    QMGameDataAPI::logStat(6, "store.example/details?id=a&b=c");
    auto p = pairs(0);
    EXPECT_EQ(pair(p, "data"), "store.example/details?id=a&b=c");
    // The five are game_id, device, context, stat and data. An unescaped & in the link would split
    // off b=c as a sixth.
    EXPECT_EQ(p.size(), 5u);
}

TEST_F(QMGameDataAPITest, RepliesReachTheRightCallback) {
    struct Case {
        const char* name;
        Reply reply;
        bool success;
    };
    // The mere presence of an error key makes a failure here, even when it holds null, whereas the
    // coin client takes a null error as success. A list has no keys and passes.
    const std::vector<Case> cases = {
        {"object without error", Reply(200, "{\"a\":1}", "application/json"), true},
        {"a list", Reply(200, "[1,2]", "application/json"), true},
        {"error null", Reply(200, "{\"error\":null}", "application/json"), false},
        {"error text", Reply(200, "{\"error\":\"no\"}", "application/json"), false},
        // The original client heard neither callback for these.
        {"not JSON", Reply(200, "<html>", "text/html"), false},
        {"status 500", Reply(500, "{}", "application/json"), false},
    };
    for (const auto& c : cases) {
        Value got;
        EXPECT_EQ(outcomeOf(c.reply, &got), c.success) << c.name;
        if (!c.success) {
            EXPECT_TRUE(got.has("error")) << c.name;
        }
    }
    // Failed replies must release their pending call just as good ones do.
    EXPECT_TRUE(
        fakes::http::runTurnsUntil(loop, [] { return QMGameDataAPI::pendingCalls() == 0; }));
}

TEST_F(QMGameDataAPITest, AReplyNamingAnErrorGivesTheWholeReply) {
    Value got;
    EXPECT_EQ(outcomeOf(Reply(200, "{\"error\":\"x\",\"code\":4}", "application/json"), &got),
              false);
    // The failure callback gets the reply as it came, so fields beside the error remain readable.
    EXPECT_EQ(got["code"].asInt(), 4);
}

TEST_F(QMGameDataAPITest, APlainHttpServerElsewhereIsRefused) {
    useServer("http://stats.example");
    Value got;
    std::optional<bool> success;
    // The success callback is left empty, so only the failure can fill the optional. A refused
    // call must still report its outcome.
    QMGameDataAPI::logStat(1, "", {}, [&](const Value& v) {
        success = false;
        got = v;
    });
    fakes::http::runTurnsUntil(loop, [&] { return success.has_value(); });
    EXPECT_EQ(success, false);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(QMGameDataAPITest, NoServerFailsWithoutSending) {
    // These settings have no gdu text, so the client has no server root to send to.
    ALSettings::loadXML("<application><id>moss.lantern</id></application>");
    std::optional<bool> success;
    QMGameDataAPI::logStat(1, "", {}, [&](const Value&) { success = false; });
    EXPECT_FALSE(success);  // never inside the caller's call
    fakes::http::runTurnsUntil(loop, [&] { return success.has_value(); });
    EXPECT_EQ(success, false);
}

TEST_F(QMGameDataAPITest, CallsBeforeInitThrow) {
    // Undoes the init made in SetUp.
    QMGameDataAPI::reset();
    EXPECT_THROW(QMGameDataAPI::logStat(1), std::logic_error);
    EXPECT_THROW(QMGameDataAPI::subscribe("a@b.example"), std::logic_error);
}

TEST_F(QMGameDataAPITest, TheSingleGameBuildTimesNothing) {
    // init was called without its fourth argument, so these two calls send no stat and leave
    // gameId as it was.
    QMGameDataAPI::comboGameLoaded("A");
    QMGameDataAPI::unloadComboGame();
    EXPECT_EQ(QMGameDataAPI::gameId, "lantern");
    fakes::http::runTurnsUntil(
        loop, [] { return false; }, 100);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(QMGameDataAPITest, ACombinedGameIsTimedInWholeSeconds) {
    QMGameDataAPI::init("lantern", "dev 1", "googleplay", true);
    QMGameDataAPI::comboGameLoaded("A");
    // Waits until the start stat has arrived, which fixes the order of the requests read by index
    // below.
    pairs(0);
    QMGameDataAPI::logStat(5, "ad");
    pairs(1);
    // 59,900 ms are reported as 59, since the part of a second is dropped, not rounded.
    clock->advance(59900);
    QMGameDataAPI::unloadComboGame();
    EXPECT_EQ(pair(pairs(0), "stat"), "31");
    EXPECT_EQ(pair(pairs(0), "data"), "A");
    // The start stat goes out under the host's id, and only then does gameId become A, as the stat
    // sent in between shows. Unloading switches back before the end stat is sent.
    EXPECT_EQ(pair(pairs(0), "game_id"), "lantern");
    EXPECT_EQ(pair(pairs(1), "game_id"), "A");
    EXPECT_EQ(pair(pairs(2), "stat"), "32");
    EXPECT_EQ(pair(pairs(2), "data"), "A,59");
    EXPECT_EQ(pair(pairs(2), "game_id"), "lantern");
    EXPECT_EQ(QMGameDataAPI::gameId, "lantern");
}

TEST_F(QMGameDataAPITest, ASecondReadyWithoutQuitRestartsTheClock) {
    QMGameDataAPI::init("lantern", "dev 1", "googleplay", true);
    platform::runtime::LogCapture log;
    QMGameDataAPI::comboGameLoaded("A");
    pairs(0);
    clock->advance(5000);
    // A was not unloaded, so gameId is still A when B's start stat goes out. The switch is logged,
    // no end stat is sent for A, and the timing starts afresh.
    QMGameDataAPI::comboGameLoaded("B");
    pairs(1);
    clock->advance(2500);
    QMGameDataAPI::unloadComboGame();
    EXPECT_TRUE(log.contains(QMGameDataAPI::BAD_GAME_SWITCH));
    EXPECT_EQ(pair(pairs(1), "data"), "B");
    EXPECT_EQ(pair(pairs(1), "game_id"), "A");
    // 2,500 ms since B was loaded give 2; counting from A's start would have given 7.
    EXPECT_EQ(pair(pairs(2), "data"), "B,2");
    // Unloading returns to the id given to init, not to the game that was loaded before B.
    EXPECT_EQ(QMGameDataAPI::gameId, "lantern");
}

}  // namespace
}  // namespace apis
