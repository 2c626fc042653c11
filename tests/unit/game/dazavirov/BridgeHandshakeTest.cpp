// The bridge inside a loaded module, driven by the fake host. Each case loads a module of its
// own, so each starts from the bridge's state at module start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/host/FakeHost.h"
#include "platform/runtime/Log.h"

namespace dazavirov::test {
namespace {

using fakes::host::FakeHost;
using ::platform::module::ModuleClass;
using ::platform::value::List;
using ::platform::value::Value;

constexpr const char* kGameId = "com.tembrik.probe";
using Names = std::vector<std::string>;

/// A module holding the bridge alone, whose game side the test plays.
class ProbeGame {
public:
    ProbeGame()
        : host(HO_BRIDGE_PROBE_MODULE_FILE), probe_(host.gameClass("fakes.host.BridgeProbe")) {}

    // ASSERT_TRUE needs a void function and leaves only this one: after a failed operation the
    // case is marked failed but runs on.
    void call(const std::string& op, const List& args = {}) {
        const auto result = probe_.call(op, args);
        ASSERT_TRUE(result.ok()) << op << ": " << result.error;
    }
    void create() { call("create", {kGameId}); }
    void gameReady() { call("gameReady"); }
    void listen(const Names& types) {
        for (const auto& type : types)
            call("listen", {type});
    }
    Names heard() const {
        Names names;
        // Held in a local so that the list stays valid while the loop walks it.
        const Value heard = probe_.get("heard").value;
        for (const auto& v : heard.list())
            names.push_back(v.asText());
        return names;
    }
    void setStartLog(const std::string& text) { ASSERT_TRUE(probe_.set("startLog", text).ok()); }
    // Reads the bridge's own class, as the host does, and not the probe's.
    Value field(const std::string& name) const { return host.bridge().get(name).value; }

    // Must stay declared before probe_, which is looked up in it: members are built in this order
    // and destroyed in reverse.
    FakeHost host;

private:
    ModuleClass probe_;
};

// Listening to all of these lets a case show which events did not come as well as which did.
const Names kEveryGameEvent = {
    "qmwContainerReady",     "qmwSetPlatform",          "qmwGamePausing",
    "qmwGameResumed",        "qmUserPressedBackButton", "qmwMoreGamesShowing",
    "qmwMoreGamesDismissed", "qmwGameQuitting",         "rewardVideoComplete",
    "rewardVideoFail",       "rewardVideoDismissed",    "qmProfileChanged",
    "qmScoreSubmitSuccess",  "qmScoreSubmitFailed",     "interstitialDismissed",
    "interstitialFailed"};

// Runs once for each order in which the two sides can become ready.
class Handshake : public ::testing::TestWithParam<FakeHost::Order> {};

TEST_P(Handshake, CompletesOnceWhicheverSideIsReadySecond) {
    ProbeGame game;
    game.create();
    game.listen({"qmwContainerReady", "qmwSetPlatform"});
    // The probe logs this text from its start code, which is where the qmLog ahead of qmGameReady
    // comes from.
    game.setStartLog("started");

    game.host.handshake(GetParam(), [&] { game.gameReady(); });
    // The host's platform notice reaches only a game that was ready before the host.
    const Names expected = GetParam() == FakeHost::Order::GameFirst
                               ? Names{"qmwContainerReady", "qmwSetPlatform"}
                               : Names{"qmwContainerReady"};
    EXPECT_EQ(game.heard(), expected);
    EXPECT_EQ(game.host.commandNames(), (Names{"qmLog", "qmGameReady"}))
        << "the game's start code runs to its end before the host hears it is ready";
    EXPECT_EQ(game.host.commands().back().gameId, kGameId);
    EXPECT_EQ(game.host.commands().back().args, List());
    EXPECT_EQ(game.field("platform"), Value("desktop"))
        << "the platform is known when the game starts";

    // A repeated gameReady() must change nothing: no further event, and still two commands.
    game.gameReady();
    EXPECT_EQ(game.heard(), expected);
    EXPECT_EQ(game.host.commandNames().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, Handshake,
                         ::testing::Values(FakeHost::Order::HostFirst, FakeHost::Order::GameFirst),
                         [](const auto& info) {
                             // Gives each run a readable suffix in place of its index.
                             return info.param == FakeHost::Order::HostFirst ? "HostFirst"
                                                                             : "GameFirst";
                         });

// Here the host is ready and the game is not. Messages sent in that state are lost for good, not
// queued until the game is ready.
TEST(BridgeInModule, MessagesBeforeGameReadyAreDropped) {
    ProbeGame game;
    game.create();
    game.listen(kEveryGameEvent);
    game.host.fillFields();
    game.host.containerReady();
    {
        ::platform::runtime::LogCapture log;
        game.host.pause();
        game.host.setPlatform("android");
        EXPECT_TRUE(log.contains("on container message:qmwGamePausing/1"));
        EXPECT_TRUE(log.contains("container msg ignored, game not ready."));
    }
    EXPECT_TRUE(game.heard().empty());
    // Only the event was dropped; the field still took the host's value.
    EXPECT_EQ(game.field("platform"), Value("android"));
    EXPECT_TRUE(game.host.commands().empty());

    game.gameReady();
    // Neither the pause nor the platform message turns up late; the game hears just that the
    // container is ready.
    EXPECT_EQ(game.heard(), Names{"qmwContainerReady"});
    EXPECT_EQ(game.host.commandNames(), Names{"qmGameReady"});
}

TEST(BridgeInModule, HostMessagesBecomeGameEventsOnceConnected) {
    ProbeGame game;
    game.create();
    game.listen(kEveryGameEvent);
    game.host.handshake(FakeHost::Order::GameFirst, [&] { game.gameReady(); });

    // The handshake already brought one qmwSetPlatform because the game was ready first, so this
    // one makes the second in the list below.
    game.host.setPlatform("googleplay");
    game.host.pause();
    game.host.resume();
    game.host.backKey();
    game.host.rewardVideoComplete();
    game.host.rewardVideoDismissed();
    game.host.rewardVideoFail();
    // Four of these are names the game listens for, yet as host messages they raise no event and,
    // like the unknown name, no error.
    for (const char* unmapped : {"qmScoreSubmitSuccess", "qmScoreSubmitFailed",
                                 "interstitialDismissed", "interstitialFailed", "nonsense"})
        game.host.sendMessage(unmapped);

    EXPECT_EQ(game.heard(),
              (Names{"qmwContainerReady", "qmwSetPlatform", "qmwSetPlatform", "qmwGamePausing",
                     "qmwGameResumed", "qmUserPressedBackButton", "rewardVideoComplete",
                     "rewardVideoDismissed", "rewardVideoFail"}));
    EXPECT_EQ(game.field("platform"), Value("googleplay"));
    EXPECT_TRUE(game.host.errors().empty());
}

TEST(BridgeInModule, DisposalRemovesTheGamesListenersAfterItHeardQuitting) {
    ProbeGame game;
    game.create();
    game.listen({"qmwGameQuitting", "qmwGamePausing"});
    game.host.handshake(FakeHost::Order::HostFirst, [&] { game.gameReady(); });

    // Sent before the disposal, since afterwards the listener that should hear it is gone.
    game.host.sendMessage("qmwGameQuitting");
    ASSERT_TRUE(game.host.bridge().call("__dispose").ok());
    // The game did listen for pausing, so its absence from heard() shows that the disposal removed
    // the listener.
    game.host.pause();
    EXPECT_EQ(game.heard(), Names{"qmwGameQuitting"});
    EXPECT_EQ(game.field("playerName"), Value("Guest")) << "fields written by the host stay";

    // No second handshake follows, so the pause below also shows that the readiness reached before
    // the disposal still holds for the new bridge.
    game.create();
    game.listen({"qmwGamePausing"});
    game.host.pause();
    EXPECT_EQ(game.heard(), (Names{"qmwGameQuitting", "qmwGamePausing"}))
        << "a new bridge in the same load hears messages again";
}

TEST(BridgeInModule, QuittingFromInsideTheGamesOwnCallUnloadsIt) {
    ProbeGame game;
    game.create();
    game.listen({"qmwGameQuitting"});
    game.host.handshake(FakeHost::Order::GameFirst, [&] { game.gameReady(); });
    // The host unloads the module while the game's requestQuit is still on the stack, so the call
    // has to return through a module that is being let go.
    game.host.onCommand("qmRequestQuitGame", [&](const auto&) { game.host.unloadGame(); });

    // This also checks that the call itself ends without an error, although the module is unloaded
    // by then.
    game.call("requestQuit");
    EXPECT_FALSE(game.host.module().loaded());
    EXPECT_EQ(game.host.commandNames(), (Names{"qmGameReady", "qmRequestQuitGame"}));
    EXPECT_TRUE(game.host.errors().empty());
}

TEST(BridgeInModule, ButtonFlagsNeedTheGameToHaveMadeItsBridge) {
    ProbeGame game;
    // Before create() the three flags cannot be written: each attempt leaves an error and the flag
    // keeps its false.
    game.host.fillFields();
    EXPECT_EQ(game.host.errors().size(), 3u) << "the three config flags";
    EXPECT_EQ(game.field("config.showQuitButtons"), Value(false));

    game.create();
    game.host.fillFields();
    // The errors add up over the host's life, so a count still at 3 means the second filling
    // raised none. It is also the only sign that the leaderboard flag was accepted, as its value
    // is false before and after.
    EXPECT_EQ(game.host.errors().size(), 3u);
    EXPECT_EQ(game.field("config.showQuitButtons"), Value(true));
    EXPECT_EQ(game.field("config.showMoreGamesButtons"), Value(true));
    EXPECT_EQ(game.field("config.showLeaderboardButtons"), Value(false));
}

// Both modules stay loaded at once, so class-wide state shared between them would show here.
TEST(BridgeInModule, EachLoadHasABridgeOfItsOwn) {
    ProbeGame first;
    ProbeGame second;
    first.create();
    first.host.handshake(FakeHost::Order::GameFirst, [&] { first.gameReady(); });

    second.create();
    // The first host has already filled in its fields, and the second bridge still has its
    // starting value.
    EXPECT_EQ(second.field("playerName"), Value("NotSet"));
    // If the first game's readiness leaked into this bridge, the host's being ready would complete
    // the handshake and send qmGameReady.
    second.host.containerReady();
    EXPECT_TRUE(second.host.commands().empty()) << "the second game is not ready yet";
}

}  // namespace
}  // namespace dazavirov::test
