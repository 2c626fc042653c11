/*
 * Checks a per-device key store that is filled from a server by GET and sends its contents back by
 * POST. Opening the store through prefetch starts the fetch; turning the run loop then delivers
 * the reply, which is merged into the local data and ends in a synced or an offline event. The
 * fixture records those events, and tests wait on their number before looking at data, flags or
 * requests. Time is virtual, so the time-out comes only when a test advances the clock. The store
 * instance and the fetch cache are static and must be cleared before a device can be opened
 * afresh.
 */
#include "host/net/DeviceSharedObject.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/http/HttpClient.h"
#include "platform/media/Md5.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/value/Json.h"

namespace net {
namespace {

using fakes::http::Received;
using fakes::http::Reply;
using platform::runtime::LogCapture;
using platform::value::List;
using platform::value::Value;
using qmgamewrapper::ALSettings;

}  // namespace
}  // namespace net

namespace platform::value {
// Lets a failed check print a value readably. The test library finds it by argument-dependent
// lookup, so it must stand in the namespace of Value, which is why the other namespace is closed
// and opened again around it.
void PrintTo(const Value& v, std::ostream* os) {
    *os << v.toString();
}
}  // namespace platform::value

namespace net {
namespace {

using platform::value::List;
using platform::value::Value;

constexpr const char* kDevice = "device-42";

/// A store on the virtual clock talking to a local server named by the build setting `dsu`.
class DeviceSharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(folder.path(), folder.path(), folder.path());
        useServer(server.url("/"));
    }
    // Also called by tests midway to start over with a new store, so it must bear being run twice.
    // Held replies go first, so that no request is left waiting on the gate while the store is
    // taken down.
    void TearDown() override {
        releaseReplies();
        DeviceSharedObject::instance.reset();
        // Without this, opening the same device again would count as already fetched and send no
        // request.
        DeviceSharedObject::_fetchCache.clear();
    }

    // Affects only stores opened afterwards, so it is called before open.
    void useServer(const std::string& address) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description><text lang=\"dsu\">" +
                            address + "</text></description></application>");
    }

    /// Makes the store and records the events it raises.
    DeviceSharedObject& open(const std::string& context = "googleplay",
                             const std::string& device = kDevice) {
        DeviceSharedObject::prefetch(device, "moss.lantern.app", context);
        auto& store = *DeviceSharedObject::instance;
        // The listeners can be added only once prefetch has made the store, so an event raised
        // during prefetch is not recorded. A store that is offline from the start therefore shows
        // it by its flag and not in events.
        for (const char* type :
             {DeviceSharedObject::EVENT_SYNCED, DeviceSharedObject::EVENT_OFFLINE})
            listeners +=
                store.addEventListener(type, [this](auto& e) { events.push_back(e.type()); });
        return store;
    }

    /// Runs until the store has raised n events in all, without moving the clock.
    void settle(size_t n) {
        // n counts from the start of the test or the last events.clear(), not from this call. More
        // than n also passes, so tests that need an exact sequence compare the whole list
        // afterwards.
        ASSERT_TRUE(fakes::http::runTurnsUntil(loop, [&] { return events.size() >= n; }));
    }

    /// Holds every reply until releaseReplies.
    void holdReplies(const std::string& body) {
        // The future is shared because the handler must be copyable and may serve several
        // requests. A promise gives out its future once, so this can be called only once per test.
        auto gate = released.get_future().share();
        server.route("GET", "/", [gate, body](const Received&) {
            gate.wait();
            return Reply(200, body, "application/json");
        });
    }
    void releaseReplies() {
        // Setting a promise twice throws, and both a test and TearDown may get here.
        if (!releasedOnce) {
            released.set_value();
            releasedOnce = true;
        }
    }

    /// The JSON object the n-th request carried.
    Value body(size_t n) {
        // Requests count from 0 in order of arrival, GETs included. A missing request or a body
        // that is not JSON throws and fails the test.
        return platform::value::parseJson(server.received().at(n).body).value();
    }

    fakes::TempFolder folder;
    // Kept as a pointer of its own so that tests can advance the time the loop sees. It must be
    // declared before the loop that is built from it.
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    std::promise<void> released;
    bool releasedOnce = false;
    std::vector<std::string> events;
    platform::events::ScopedListeners listeners;
};

// The two literals join into one object with all three members a reply can bring: plain keys,
// server settings and package names. Tests that need a partial reply write their own.
constexpr const char* kFullReply =
    R"({"subObjects":{"music":"on","hints":3},"serverSettings":{"disableAds":"true"},)"
    R"("packageNames":["com.a","com.b"]})";

TEST_F(DeviceSharedObjectTest, TheFetchSendsTheHeadersAndMergesEveryMember) {
    server.route("GET", "/", Reply(200, kFullReply, "application/json"));
    auto& store = open();
    // The one event expected is the end of the fetch; before it there is nothing merged to look
    // at.
    settle(1);
    auto got = server.received().at(0);
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, "/");
    EXPECT_EQ(got.header("dso-tessid"), kDevice);
    EXPECT_EQ(got.header("dso-package"), "moss.lantern.app");
    EXPECT_EQ(got.header("dso-ctx"), "googleplay");

    EXPECT_TRUE(store.synced);
    EXPECT_FALSE(store.isDsoOffline);
    EXPECT_EQ(events, (std::vector<std::string>{"dso_synced"}));
    EXPECT_EQ(store.data().get("music"), Value("on"));
    EXPECT_EQ(store.data().get("hints"), Value(3));
    EXPECT_EQ(store.getServerSetting("disableAds"), Value("true"));
    EXPECT_EQ(store.getPackageNames(), Value(List{"com.a", "com.b"}));

    // The test never calls flush, so the merge itself must have written the file.
    EXPECT_TRUE(std::filesystem::exists(store.data().file())) << "flushed to the device";
}

TEST_F(DeviceSharedObjectTest, EveryReplyShapeEndsSyncedOrOfflineNeverHanging) {
    struct Case {
        const char* name;
        Reply reply;
        bool synced;
    };
    // An object under subObjects, even an empty one, is what makes a reply count. Status 200 does
    // not help an error object, and a valid body does not help status 500.
    const std::vector<Case> cases = {
        {"only an empty subObjects", Reply(200, R"({"subObjects":{}})"), true},
        {"an error object", Reply(200, R"({"error":"no such device"})"), false},
        {"not JSON", Reply(200, "<html>oops</html>"), false},
        {"an empty body", Reply(200, ""), false},
        {"a list", Reply(200, "[1,2]"), false},
        {"subObjects not an object", Reply(200, R"({"subObjects":"x"})"), false},
        {"a server error", Reply(500, R"({"subObjects":{}})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        events.clear();
        server.route("GET", "/", c.reply);
        // A device id of its own gives each case its own local store, so nothing merged by an
        // earlier case can affect a later one.
        auto& store = open("googleplay", std::string("device-") + c.name);
        settle(1);
        EXPECT_EQ(store.synced, c.synced);
        EXPECT_EQ(store.isDsoOffline, !c.synced);
        EXPECT_EQ(events, (std::vector<std::string>{c.synced ? "dso_synced" : "dso_offline"}));
        if (c.synced) {
            EXPECT_EQ(store.getPackageNames(), Value(List{})) << "absent names give an empty list";
        }
        // The full time-out passes after the answer; had the timer been left running, a second
        // event would appear in this turn.
        clock->advance(DeviceSharedObject::FETCH_TIME_OUT_MS);
        loop.runTurn();
        EXPECT_EQ(events.size(), 1u) << "no time-out follows an answer";
    }
}

TEST_F(DeviceSharedObjectTest, AServerThatIsDownMakesTheStoreOfflineOnce) {
    std::string address = server.url("/");
    {
        // Started only to obtain an address that really was in use, then destroyed at the end of
        // the block so that nothing listens there any more.
        fakes::http::LocalServer gone;
        address = gone.url("/");
    }
    useServer(address);
    auto& store = open();
    ASSERT_TRUE(fakes::http::runTurnsUntil(loop, [&] { return store.isDsoOffline; }));
    store.data().set("a", "1");
    // Sending to the dead server fails as well, yet must not raise the offline event a second
    // time.
    store.flush();
    loop.runFor(100);
    EXPECT_EQ(events, (std::vector<std::string>{"dso_offline"}));
    EXPECT_EQ(store.data().get("a"), Value("1")) << "local data stays";
}

TEST_F(DeviceSharedObjectTest, ALateReplyAfterTheTimeOutIsStillMerged) {
    holdReplies(kFullReply);
    auto& store = open();
    // Stops one millisecond short of the limit, where nothing may have happened; the next single
    // millisecond then brings the offline event.
    clock->advance(DeviceSharedObject::FETCH_TIME_OUT_MS - 1);
    loop.runTurn();
    EXPECT_TRUE(events.empty());
    clock->advance(1);
    loop.runTurn();
    EXPECT_EQ(events, (std::vector<std::string>{"dso_offline"}));

    releaseReplies();
    settle(2);
    EXPECT_EQ(events, (std::vector<std::string>{"dso_offline", "dso_synced"}));
    // The two flags are not opposites: a late reply sets synced and leaves isDsoOffline as the
    // time-out set it.
    EXPECT_TRUE(store.synced && store.isDsoOffline);
    EXPECT_EQ(store.data().get("music"), Value("on"));
}

TEST_F(DeviceSharedObjectTest, TheDesktopContextSendsNoFetchButStillPostsAndMerges) {
    server.route("POST", "/", Reply(200, R"({"subObjects":{"fromServer":"yes"}})"));
    auto& store = open("desktop");
    EXPECT_TRUE(store.isDsoOffline) << "offline before anyone could listen";
    EXPECT_TRUE(events.empty());
    loop.runFor(100);
    EXPECT_EQ(server.requestCount(), 0u);

    // Changing a property posts without an explicit flush, and the reply is merged just like that
    // of a fetch. Being offline does not prevent it.
    store.setProperty("music", "off");
    settle(1);
    EXPECT_EQ(server.received().at(0).method, "POST");
    EXPECT_EQ(store.data().get("fromServer"), Value("yes"));
    EXPECT_EQ(events, (std::vector<std::string>{"dso_synced"}));
}

TEST_F(DeviceSharedObjectTest, ServerKeysStayOnTheDevice) {
    server.route("GET", "/", Reply(200, kFullReply));
    server.route("POST", "/", Reply(200, R"({"subObjects":{}})"));
    auto& store = open();
    settle(1);
    // The prefixes "s." and "s:" mark keys that are withheld from the server; "plain" is the
    // counterpart that must be sent.
    store.data().set("s.mine", "kept");
    store.data().set("s:other", "kept");
    store.data().set("plain", "sent");
    store.flush();
    settle(2);
    // Request 0 was the fetch, so the post is request 1.
    Value sent = body(1);
    EXPECT_EQ(server.received().at(1).method, "POST");
    EXPECT_EQ(sent["plain"], Value("sent"));
    // The post carries the whole data and not just the changes: this key came from the server and
    // goes back to it.
    EXPECT_EQ(sent["music"], Value("on"));
    for (const char* key : {"s.mine", "s:other", "s.disableAds", "s:packageNames"})
        EXPECT_FALSE(sent.has(key)) << key;
    EXPECT_EQ(store.data().get("s.mine"), Value("kept"));
}

TEST_F(DeviceSharedObjectTest, ServerSettingsSurviveALaterReplyButThePackageListDoesNot) {
    server.route("GET", "/", Reply(200, kFullReply));
    server.route("POST", "/", Reply(200, R"({"subObjects":{"music":"loud"}})"));
    auto& store = open();
    settle(1);
    // Naming a key that was never set is enough to cause a post; what matters here is its reply,
    // which brings only subObjects.
    store.setDirty("anything");
    settle(2);
    EXPECT_EQ(store.data().get("music"), Value("loud"));
    EXPECT_EQ(store.getServerSetting("disableAds"), Value("true"));
    // The list always reflects the latest merged reply, so one without packageNames empties it,
    // while settings from the earlier reply are kept.
    EXPECT_EQ(store.getPackageNames(), Value(List{}));
    EXPECT_EQ(events, (std::vector<std::string>{"dso_synced", "dso_synced"}));
}

TEST_F(DeviceSharedObjectTest, TwoStoresOfOneDeviceShareTheirDataAndFetchOnce) {
    server.route("GET", "/", Reply(200, kFullReply));
    auto& first = open();
    settle(1);
    // Built directly, beside the static instance and with the same device id, so it finds the
    // fetch already made.
    DeviceSharedObject second(kDevice, "moss.lantern.app", "googleplay");
    loop.runFor(100);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(second.data().get("music"), Value("on"));
    second.data().set("shared", "yes");
    EXPECT_EQ(first.data().get("shared"), Value("yes"));
    // Sharing the data does not share the state: no reply was delivered to this store, so it does
    // not count as synced.
    EXPECT_FALSE(second.synced);
}

TEST_F(DeviceSharedObjectTest, OnlyAnHttpsServerIsContacted) {
    for (const char* address : {"http://dso.example.com/", ""}) {
        SCOPED_TRACE(address);
        TearDown();
        events.clear();
        useServer(address);
        // Has to exist before the store is opened, because the address is judged and logged during
        // prefetch.
        LogCapture log;
        auto& store = open();
        EXPECT_TRUE(store.isDsoOffline);
        // The first character decides which message is due: an empty address begins with the
        // terminating zero and selects the one about no server being named.
        EXPECT_TRUE(log.contains(*address ? "DSO: refusing the device-store server address"
                                          : "DSO: this build names no device-store server"));
        store.setProperty("a", "1");
        EXPECT_EQ(store.data().get("a"), Value("1"));
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(DeviceSharedObjectTest, TheDeviceIdReachesTheLogOnlyWhenTheDebugLogIsOn) {
    // A reply that cannot be parsed takes the store through its error logging too, so those lines
    // are searched for the id as well.
    server.route("GET", "/", Reply(200, "not json"));
    qmgamewrapper::QMGameWrapper host;
    {
        LogCapture log;
        open("googleplay", "secret-device-1");
        settle(1);
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find("secret-device-1"), std::string::npos) << line;
    }
    // Clears the store but not the recorded events, which is why the wait below asks for two: one
    // from each opening.
    TearDown();
    host.setDebugOutput("true");
    LogCapture log;
    open("googleplay", "secret-device-2");
    settle(2);
    EXPECT_TRUE(log.contains("|          dso-tessid: secret-device-2"));
    EXPECT_TRUE(log.contains("Error:"));
}

TEST_F(DeviceSharedObjectTest, TheLocalStoreStandsForTheIdWithoutHoldingIt) {
    server.route("GET", "/", Reply(200, R"({"subObjects":{"k":"v"}})"));
    auto& store = open("googleplay", "../../etc/passwd");
    settle(1);
    // The id contains dots and slashes, whereas the digest consists of hexadecimal digits. The
    // file therefore lies directly in the storage folder, whatever the id looks like.
    EXPECT_EQ(store.data().name(), "dso-" + platform::media::md5Hex("../../etc/passwd"));
    EXPECT_EQ(store.data().file().parent_path(), folder.path());
    EXPECT_EQ(store.data().get("k"), Value("v"));
}

TEST_F(DeviceSharedObjectTest, TheDumpWritesEveryKeyToTheDebugLog) {
    server.route("GET", "/", Reply(200, kFullReply));
    qmgamewrapper::QMGameWrapper host;
    host.setDebugOutput("true");
    auto& store = open();
    settle(1);
    // Started after the fetch has ended, so the lines found must come from the dump and not from
    // the merge.
    LogCapture log;
    store.dump();
    EXPECT_TRUE(log.contains("[DEBUG] Dump--------------"));
    EXPECT_TRUE(log.contains("[DEBUG] music: on"));
    EXPECT_TRUE(log.contains("[DEBUG] hints: 3"));
    // Lists are written as JSON with quoted items, while a plain string such as "on" appears bare.
    EXPECT_TRUE(log.contains("[DEBUG] s:packageNames: [\"com.a\",\"com.b\"]"));
}

TEST_F(DeviceSharedObjectTest, ConnectAndSendAreRefused) {
    server.route("GET", "/", Reply(200, R"({"subObjects":{}})"));
    auto& store = open();
    EXPECT_THROW(store.connect("rtmp://x"), std::logic_error);
    EXPECT_THROW(store.send(), std::logic_error);
    // The refused calls leave the running fetch alone, so its event still arrives.
    settle(1);
}

}  // namespace
}  // namespace net
