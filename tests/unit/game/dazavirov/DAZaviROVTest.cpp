/*
 * Checks the life cycle of the single DAZaviROV instance and its bookkeeping of event listeners.
 * Control runs from create() through containerReady() to dispose(): before the first step
 * class-level operations fail as not initialized, and before the second commands fail as not
 * ready. Messages arriving through onContainerMessage are dispatched as events to the listeners.
 * Each added listener is also kept in listenerRecords(), apart from the dispatcher's own
 * registration, and dispose() uses neither after it has released them.
 */
#include "game/dazavirov/DAZaviROV.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BridgeFixture.h"
#include "game/dazavirov/events/QMGameEvent.h"

namespace dazavirov::test {
namespace {

using events::QMGameEvent;
using ::platform::value::Value;

constexpr const char* kNotInitialized = "DAZaviROV Not initialized; call create(Stage,gameId).";
constexpr const char* kNotReady = "API not ready; wait for QMGameEvent.CONTAINER_READY.";

using Bridge = BridgeFixture;

// Runs one list of operations twice, before create() and after dispose(), because both states must
// give the same error. The list mixes commands, facade calls and listener handling, so the check
// for an instance has to come first in each of them.
TEST_F(Bridge, ClassLevelOperationsFailBeforeCreateAndAfterDisposal) {
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"getInstance", [] { DAZaviROV::getInstance(); }},
        {"gameReady", [] { DAZaviROV::gameReady(); }},
        {"addEventListener",
         [] { DAZaviROV::addEventListener("x", DAZaviROV::listener([](auto&) {})); }},
        {"requestPause", [] { DAZaviROV::requestPause(); }},
        {"log", [] { DAZaviROV::log("m"); }},
        {"openAppPurchasePage", [] { DAZaviROV::openAppPurchasePage("p"); }},
        {"reportGameState", [] { DAZaviROV::reportGameState("playing"); }},
        {"isRewardedVideoAvailable", [] { DAZaviROV::isRewardedVideoAvailable(); }},
        {"isPackageInstalled", [] { DAZaviROV::isPackageInstalled("p"); }},
        {"getConfigVariable", [] { DAZaviROV::getConfigVariable("v"); }},
        {"hideRewardsOverlay", [] { DAZaviROV::hideRewardsOverlay(); }},
    };
    for (const auto& [name, operation] : operations)
        EXPECT_EQ(errorOf(operation), kNotInitialized) << name << " before create";

    create();
    DAZaviROV::dispose();
    for (const auto& [name, operation] : operations)
        EXPECT_EQ(errorOf(operation), kNotInitialized) << name << " after disposal";
    EXPECT_NO_THROW(create()) << "a new create after disposal";
}

// A failed second create() must leave the running game untouched, so the addresses are compared
// and not just the error text.
TEST_F(Bridge, SecondCreateFailsAndKeepsTheFirstInstance) {
    DAZaviROV& first = create();
    EXPECT_EQ(errorOf([&] { create(); }), "DAZaviROV Already Initialized.");
    EXPECT_EQ(&DAZaviROV::getInstance(), &first);
}

// The class-level fields outlive an instance, so create() has to overwrite them. A platform of
// "android" left from before is replaced by a text that stays until the real one is known.
TEST_F(Bridge, CreateResetsThePlatformAndMakesFreshSubApis) {
    DAZaviROV::platform = "android";
    DAZaviROV& api = create();
    EXPECT_EQ(DAZaviROV::platform, "willBeSetAfterAPIReadyEvent");
    EXPECT_EQ(api.gameId(), kGameId);
    ASSERT_TRUE(DAZaviROV::config && DAZaviROV::gamedata);
    EXPECT_FALSE(DAZaviROV::config->showQuitButtons || DAZaviROV::config->showMoreGamesButtons ||
                 DAZaviROV::config->showLeaderboardButtons);
    // The instance and the class name give access to one shared object, not a copy per instance.
    EXPECT_EQ(&api.coins, &DAZaviROV::coins);

    DAZaviROV::config->showQuitButtons = true;
    DAZaviROV::dispose();
    create();
    // The flag was set to true on the earlier config object. Reading false here shows that
    // create() made a new one.
    EXPECT_FALSE(DAZaviROV::config->showQuitButtons);
}

// Separates creation from readiness: the same log command fails after create() and goes out once
// containerReady() has supplied the callback. The refused early commands are not queued, as sent()
// stays empty.
TEST_F(Bridge, CommandsWaitForTheContainer) {
    DAZaviROV& api = create();
    EXPECT_FALSE(api.isContainerReady());
    EXPECT_EQ(errorOf([] { DAZaviROV::log("early"); }), kNotReady);
    EXPECT_EQ(errorOf([&] { api.submitStat("s", 1); }), kNotReady);
    EXPECT_TRUE(sent().empty());

    DAZaviROV::containerReady(hostCallback());
    EXPECT_TRUE(api.isContainerReady());
    DAZaviROV::log("later");
    ASSERT_FALSE(sent().empty());
    EXPECT_EQ(sent().back().name, "qmLog");
    EXPECT_EQ(sent().back().gameId, kGameId);
    EXPECT_EQ(sent().back().args, (::platform::value::List{"later"}));
}

// A callback kept across dispose() would let the next game send to the former host. The new
// instance must wait for its own containerReady().
TEST_F(Bridge, DisposalDropsTheHostsCallback) {
    connect();
    DAZaviROV::dispose();
    DAZaviROV& again = create();
    EXPECT_FALSE(again.isContainerReady());
    EXPECT_EQ(errorOf([] { DAZaviROV::log("to a host that left"); }), kNotReady);
    EXPECT_TRUE(sent().empty());
}

// The listener disposes the game while containerReady() is still dispatching its event. The rest
// of the handshake must notice that the instance is gone, neither throwing nor sending a command
// for it.
TEST_F(Bridge, AGameDisconnectedDuringItsStartIsNotReportedReady) {
    create();
    int started = 0;
    auto start = DAZaviROV::listener([&](auto&) {
        ++started;
        DAZaviROV::dispose();
    });
    DAZaviROV::addEventListener(QMGameEvent::CONTAINER_READY, start);
    DAZaviROV::gameReady();
    EXPECT_NO_THROW(DAZaviROV::containerReady(hostCallback()));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(sent().empty());
}

// Adding the same listener twice makes two records but one registration, so one message raises the
// count to 1 and not 2. A single removal must then clear both records, or hasListenerOfType would
// go on reporting a listener that no longer hears anything.
TEST_F(Bridge, ListenerAddedTwiceIsGoneAfterOneRemoval) {
    DAZaviROV& api = connect();
    int calls = 0;
    auto listener = DAZaviROV::listener([&](auto&) { ++calls; });
    DAZaviROV::addEventListener(QMGameEvent::GAME_PAUSING, listener);
    DAZaviROV::addEventListener(QMGameEvent::GAME_PAUSING, listener);
    EXPECT_EQ(api.listenerRecords().size(), 2u);
    DAZaviROV::onContainerMessage("qmwGamePausing", {0});
    EXPECT_EQ(calls, 1) << "registered once on the dispatcher";

    api.removeEventListener(QMGameEvent::GAME_PAUSING, listener);
    EXPECT_TRUE(api.listenerRecords().empty());
    EXPECT_FALSE(api.hasListenerOfType(QMGameEvent::GAME_PAUSING));
    DAZaviROV::onContainerMessage("qmwGamePausing", {0});
    EXPECT_EQ(calls, 1);
}

// The capture flag is part of a listener's identity. Removing with the other flag changes nothing
// and raises no error.
TEST_F(Bridge, RemovalMatchesTheCaptureFlag) {
    DAZaviROV& api = create();
    auto listener = DAZaviROV::listener([](auto&) {});
    DAZaviROV::addEventListener("t", listener, true);
    api.removeEventListener("t", listener, false);
    EXPECT_TRUE(api.hasListenerOfType("t"));
    EXPECT_EQ(api.listenerRecords().size(), 1u);

    api.removeEventListener("t", listener, true);
    EXPECT_FALSE(api.hasListenerOfType("t"));
    EXPECT_TRUE(api.listenerRecords().empty());
}

// removeSuperListener works on the dispatcher alone: the listener falls silent, but its record
// stays and still names the instance as its target.
TEST_F(Bridge, SuperRemovalKeepsTheRecords) {
    DAZaviROV& api = connect();
    int calls = 0;
    auto listener = DAZaviROV::listener([&](auto&) { ++calls; });
    DAZaviROV::addEventListener(QMGameEvent::GAME_RESUMED, listener);
    api.removeSuperListener(QMGameEvent::GAME_RESUMED, listener);
    DAZaviROV::onContainerMessage("qmwGameResumed", {0});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(api.listenerRecords().size(), 1u);
    EXPECT_EQ(api.listenerRecords()[0].target, &api);
}

// The pausing listener is recorded twice with different priorities and the other one is registered
// for capture, so disposal has to go through all the records and not just the plain ones.
TEST_F(Bridge, DisposalReleasesEveryRecordedListener) {
    connect();
    int calls = 0;
    auto pausing = DAZaviROV::listener([&](auto&) { ++calls; });
    auto captured = DAZaviROV::listener([&](auto&) { ++calls; });
    DAZaviROV::addEventListener(QMGameEvent::GAME_PAUSING, pausing, false, 5);
    DAZaviROV::addEventListener(QMGameEvent::GAME_PAUSING, pausing);
    DAZaviROV::addEventListener(QMGameEvent::GAME_RESUMED, captured, true);

    DAZaviROV::dispose();
    // A count of 1 leaves the local variable as the sole owner. A higher count would mean that a
    // disposed game keeps listeners alive, with everything they capture.
    EXPECT_EQ(pausing.use_count(), 1) << "neither the dispatcher nor a record keeps it";
    EXPECT_EQ(captured.use_count(), 1);
    DAZaviROV::onContainerMessage("qmwGamePausing", {0});
    EXPECT_EQ(calls, 0);
}

// During the first message the listener removes itself and adds another. The newcomer must wait
// for the next message: heard at once, it would make the order self, late, late.
TEST_F(Bridge, ListenersMayChangeTheListDuringADispatch) {
    DAZaviROV& api = connect();
    std::vector<std::string> order;
    ListenerRef late = DAZaviROV::listener([&](auto&) { order.push_back("late"); });
    ListenerRef self;
    // Assigned after its declaration because the lambda needs its own handle for the removal.
    // Capturing by reference also keeps the listener from owning itself.
    self = DAZaviROV::listener([&](auto&) {
        order.push_back("self");
        api.removeEventListener(QMGameEvent::GAME_PAUSING, self);
        DAZaviROV::addEventListener(QMGameEvent::GAME_PAUSING, late);
    });
    DAZaviROV::addEventListener(QMGameEvent::GAME_PAUSING, self);

    DAZaviROV::onContainerMessage("qmwGamePausing", {0});
    DAZaviROV::onContainerMessage("qmwGamePausing", {0});
    EXPECT_EQ(order, (std::vector<std::string>{"self", "late"}));
    EXPECT_EQ(api.listenerRecords().size(), 1u);
    self.reset();
}

// The low listener is added first with the default priority, so the order 9, 0 can only come from
// the priority and not from the order of adding.
TEST_F(Bridge, HigherPrioritiesHearFirst) {
    connect();
    std::vector<int> order;
    auto low = DAZaviROV::listener([&](auto&) { order.push_back(0); });
    auto high = DAZaviROV::listener([&](auto&) { order.push_back(9); });
    DAZaviROV::addEventListener(QMGameEvent::REWARD_VIDEO_COMPLETE, low);
    DAZaviROV::addEventListener(QMGameEvent::REWARD_VIDEO_COMPLETE, high, false, 9);
    DAZaviROV::onContainerMessage("rewardVideoComplete", {0});
    EXPECT_EQ(order, (std::vector<int>{9, 0}));
}

// The null is refused before a record is made, so no later removal or disposal meets an empty
// listener.
TEST_F(Bridge, NullListenerIsRefused) {
    create();
    EXPECT_THROW(DAZaviROV::addEventListener("t", nullptr), std::invalid_argument);
    EXPECT_TRUE(DAZaviROV::getInstance().listenerRecords().empty());
}

}  // namespace
}  // namespace dazavirov::test
