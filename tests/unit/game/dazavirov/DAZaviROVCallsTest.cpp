/*
 * Drives the outgoing half of the game's bridge and reads back what reached the host. Two channels
 * are kept apart: commands go through the callback the host supplies when the container becomes
 * ready and are recorded in sent() with a name, a game id and arguments, while direct calls are
 * looked up by name in the facade and recorded in calls(). Two tables pin names and arguments,
 * defaults included. The other tests cover refused arguments, absent or throwing host operations,
 * the conversion of answers, and callbacks the host still holds after dispose().
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "fakes/host/FakeHost.h"
#include "game/dazavirov/DAZaviROV.h"
#include "platform/runtime/Log.h"

namespace dazavirov::test {
namespace {

using ::platform::value::Function;
using ::platform::value::List;
using ::platform::value::Value;

// Compared as a whole with the text errorOf returns, so a changed word in the bridge's message
// fails the test.
constexpr const char* kNotReady = "API not ready; wait for QMGameEvent.CONTAINER_READY.";

class Calls : public BridgeFixture {
protected:
    /// A facade with every operation the game may call, each answering null: the host
    /// shell's operations and those it lacks.
    void fullFacade() {
        // Without an entry under the right name a direct call returns quietly and records nothing,
        // so an operation absent from both loops would fail its table row at the count check, not
        // with a lookup error.
        for (const auto& name : fakes::host::FakeHost::facadeOperations())
            hostOperation(name);
        for (const char* name :
             {"showRewardsOverlay", "hideRewardsOverlay", "insightsInit", "insightsLoadAB",
              "insightsEvent", "insightsIsABLoaded", "insightsGetABVariable"})
            hostOperation(name);
    }
};

// Checks the command channel row by row. The expected lists also fix the defaults filled in on the
// game's side: submitStat("level", 3) goes out as "level", 3, true, "max", while the row that
// passes false and "min" shows both being overridden. Both spellings of the purchase page
// operation send the same command name.
TEST_F(Calls, CommandsCarryTheirNameTheGameIdAndTheirArguments) {
    struct Case {
        std::function<void()> send;
        const char* name;
        List args;
    };
    // Three rows call through this instance instead of the class, so their lambdas capture it by
    // reference and must run while it still exists.
    DAZaviROV& api = connect();
    const std::vector<Case> cases = {
        {DAZaviROV::requestPause, "qmRequestPauseGame", {}},
        {DAZaviROV::requestResume, "qmRequestResumeGame", {}},
        {DAZaviROV::showMoreGames, "qmRequestShowMoreGames", {}},
        {DAZaviROV::requestQuit, "qmRequestQuitGame", {}},
        {[] { DAZaviROV::log("hello"); }, "qmLog", {"hello"}},
        {DAZaviROV::changeProfile, "qmChangeProfile", {}},
        {[] { DAZaviROV::setFrameRate(30); }, "qmSetFrameRate", {30.0}},
        {[] { DAZaviROV::setStageQuality("low"); }, "qmSetStageQuality", {"low"}},
        {[] { DAZaviROV::showLeaderboard("best"); }, "qmShowLeaderBoard", {"best"}},
        {[] { DAZaviROV::showAd(10, 20.5); }, "qmShowAd", {10.0, 20.5}},
        {DAZaviROV::removeAd, "qmRemoveAd", {}},
        {DAZaviROV::showNextAd, "qmShowNextAd", {}},
        {[] { DAZaviROV::openAppPurchasePage("a.b"); }, "openAppPurchasePage", {"a.b"}},
        {[&] { api.openAppPurchagePage("c.d"); }, "openAppPurchasePage", {"c.d"}},
        {[] { DAZaviROV::customCommand("incrementRateBox"); },
         "customCommand",
         {"incrementRateBox"}},
        {[&] { api.submitStat("level", 3); }, "qmReceiveStat", {"level", 3, true, "max"}},
        {[&] { api.submitStat("time", 7, false, "min"); },
         "qmReceiveStat",
         {"time", 7, false, "min"}},
    };
    for (const auto& c : cases) {
        // sent() keeps growing through the loop, so each row is measured against its own starting
        // count: the third row, for example, starts at 2 and must end at 3.
        const size_t before = sent().size();
        c.send();
        // The assertion ends the test when a row sends nothing or sends twice. Carrying on would
        // let back() read an empty list or the previous row's command.
        ASSERT_EQ(sent().size(), before + 1) << c.name;
        EXPECT_EQ(sent().back().name, c.name);
        EXPECT_EQ(sent().back().gameId, kGameId);
        EXPECT_EQ(sent().back().args, c.args) << c.name;
    }
}

// The stat type is checked before anything is sent. The container is connected here, so the empty
// sent() is due to the refusal and not to a missing callback.
TEST_F(Calls, SubmitStatRefusesAnUnknownStatType) {
    DAZaviROV& api = connect();
    EXPECT_EQ(errorOf([&] { api.submitStat("s", 1, true, "average"); }),
              "Invalid stat type.  Valid types are DAZaviROV.STAT_TYPE_MIN, "
              "DAZaviROV.STAT_TYPE_MAX, DAZaviROV.STAT_TYPE_REPLACE");
    EXPECT_TRUE(sent().empty());
}

// Checks the facade channel row by row, including names that differ between the two sides:
// show3rdPartyAd arrives as showAdvertisement. Optional arguments are still passed by position. A
// call to isRewardedVideoAvailable() without arguments delivers "standard" and three times
// "replace".
TEST_F(Calls, DirectCallsReachTheHostByName) {
    struct Case {
        std::function<void()> call;
        const char* hostName;
        List args;
    };
    // A connected container gives the final check on sent() its meaning: a facade call that failed
    // would be reported as a qmLog command, and that would show up there.
    connect();
    fullFacade();
    // The same records serve as argument and as expected value in the shareImage and logEvent
    // rows, so these rows check that the record itself is passed on in its place.
    Value picture = Value::record();
    picture.set("width", 2);
    Value params = Value::record();
    params.set("level", 4);
    // Value() in an expected list marks a callback or option the game left out. The argument count
    // stays fixed that way: grantCurrency without callbacks still delivers six arguments, with
    // empty values at positions 4 and 5.
    const std::vector<Case> cases = {
        {[] { DAZaviROV::reportGameState("playing"); }, "reportGameState", {"playing"}},
        {[] { DAZaviROV::show3rdPartyAd(); }, "showAdvertisement", {"", ""}},
        {[] { DAZaviROV::show3rdPartyAd("game_end", "x"); },
         "showAdvertisement",
         {"game_end", "x"}},
        {[] { DAZaviROV::chartBoostShowInterstitial(); }, "chartBoostShowInterstitial", {""}},
        {DAZaviROV::chartBoostShowMoreApps, "chartBoostShowMoreApps", {}},
        {[] { DAZaviROV::initChartBoost("id", "sig"); }, "initChartBoost", {"id", "sig"}},
        {[] { DAZaviROV::displayScoreboard("b"); }, "displayScoreboard", {"b"}},
        {DAZaviROV::hideScoreboard, "hideScoreboard", {}},
        {[] { DAZaviROV::submitScore("b", 12.5, "e"); }, "submitScore", {"b", 12.5, "e"}},
        {[] { DAZaviROV::grantAchievement("a"); }, "grantAchievement", {"a"}},
        {DAZaviROV::showAchievements, "showAchievements", {}},
        {[] { DAZaviROV::hasAchievement("a"); }, "hasAchievement", {"a"}},
        {[] { DAZaviROV::usingGameServices(); }, "usingGameServices", {}},
        {[] { DAZaviROV::getGameServicesName(); }, "getGameServicesName", {}},
        {[] { DAZaviROV::isPackageInstalled("p"); }, "isPackageInstalled", {"p"}},
        {[] { DAZaviROV::getFilePath("f"); }, "getFilePath", {"f"}},
        {[] { DAZaviROV::getConfigVariable("v"); }, "getConfigVariable", {"v"}},
        {[] { DAZaviROV::scheduleLocalNotification(60, "t", "m"); },
         "scheduleLocalNotification",
         {60.0, "t", "m"}},
        {[] { DAZaviROV::shareText("t", "b"); }, "shareText", {"t", "b"}},
        {[&] { DAZaviROV::shareImage(picture, "t", "b"); }, "shareImage", {picture, "t", "b"}},
        {[&] { DAZaviROV::logEvent("won", params); }, "logEvent", {"won", params}},
        {DAZaviROV::showMorePocketChangeGames, "showMorePocketChangeGames", {}},
        {[] { DAZaviROV::isRewardedVideoAvailable(); },
         "isRewardedVideoAvailable",
         {"standard", "replace", "replace", "replace"}},
        {[] { DAZaviROV::isRewardedVideoAvailableFiltered("help"); },
         "isRewardedVideoAvailableFiltered",
         {"help", Value()}},
        {DAZaviROV::requestRewardedVideo, "requestRewardedVideo", {}},
        {[] { DAZaviROV::requestRewardedVideoFiltered("help", "f"); },
         "requestRewardedVideoFiltered",
         {"help", "f"}},
        {[] { DAZaviROV::customOptIn(true); }, "customOptIn", {true}},
        {[] { DAZaviROV::customOptInFiltered(false, "f"); }, "customOptInFiltered", {false, "f"}},
        {DAZaviROV::showCurrencyOffer, "showCurrencyOffer", {}},
        {[] { DAZaviROV::initPocketChange("i"); }, "initPocketChange", {"i"}},
        {DAZaviROV::showRewardScreen, "showRewardScreen", {}},
        {DAZaviROV::showShopScreen, "showShopScreen", {}},
        {[] { DAZaviROV::showRewardsOverlay("l", "e"); }, "showRewardsOverlay", {"l", "e"}},
        {DAZaviROV::hideRewardsOverlay, "hideRewardsOverlay", {}},
        {[] { DAZaviROV::coins.init("app", 7); }, "coinsInit", {"app", 7}},
        {[] { DAZaviROV::coins.loggedIn(); }, "coinsGetLoggedIn", {}},
        {[] { DAZaviROV::coins.username(); }, "coinsGetUsername", {}},
        {[] { DAZaviROV::coins.grantCurrency("gold", 5, "r", "t"); },
         "coinsGrant",
         {"gold", 5, "r", "t", Value(), Value()}},
        {[] { DAZaviROV::coins.spendCurrency("gold", 2, "r", "t"); },
         "coinsSpend",
         {"gold", 2, "r", "t", Value(), Value()}},
        {[] { DAZaviROV::gamedata->subscribe("a@b.c"); },
         "gamedataSubscribeEmail",
         {"a@b.c", "", Value(), Value()}},
        {[] { DAZaviROV::gamedata->logStat(36, "d"); },
         "gamedataLogStat",
         {36, "d", Value(), Value()}},
        {[] { DAZaviROV::insights.init("k", "p"); }, "insightsInit", {"k", "p"}},
        {[] { DAZaviROV::insights.loadAB("p"); }, "insightsLoadAB", {"p"}},
        {[] { DAZaviROV::insights.recordEvent("e"); }, "insightsEvent", {"e"}},
        {[] { DAZaviROV::insights.isABLoaded("p"); }, "insightsIsABLoaded", {"p"}},
        {[] { DAZaviROV::insights.getABVariable("p", "v", "d"); },
         "insightsGetABVariable",
         {"p", "v", "d"}},
    };
    for (const auto& c : cases) {
        const size_t before = calls().size();
        c.call();
        // One call more, no less and no extra, so an operation that first tried another host name
        // would fail here even if its last call were right.
        ASSERT_EQ(calls().size(), before + 1) << c.hostName << " is one call";
        EXPECT_EQ(calls().back().name, c.hostName);
        EXPECT_EQ(calls().back().args, c.args) << c.hostName;
    }
    EXPECT_TRUE(sent().empty()) << "direct calls send no command";
}

// The host's untyped answer is turned into the type the game's operation returns. Text and true
// come through unchanged, but the number 42 given for a config variable becomes nullopt and is not
// converted to "42".
TEST_F(Calls, ResultsAreShapedByTheGamesOperation) {
    create();
    hostOperation("hasAchievement", [](const List&) { return Value(true); });
    hostOperation("getConfigVariable", [](const List&) { return Value(42); });
    hostOperation("getFilePath", [](const List&) { return Value("/data/a.clip"); });
    hostOperation("coinsGetUsername", [](const List&) { return Value("Guest"); });
    EXPECT_TRUE(DAZaviROV::hasAchievement("a"));
    EXPECT_EQ(DAZaviROV::getConfigVariable("v"), std::nullopt) << "a number is no text";
    EXPECT_EQ(DAZaviROV::getFilePath("a.clip"), "/data/a.clip");
    EXPECT_EQ(DAZaviROV::coins.username(), "Guest");
}

// Covers two levels of absence: no facade at all, then a facade that lacks the wanted names. Only
// create() has run, so any attempt to report a missing operation to the host would raise the
// not-ready error. The quiet returns therefore show that absence is not handled as a failure.
TEST_F(Calls, MissingHostOrHostOperationsYieldNothing) {
    create();
    EXPECT_FALSE(DAZaviROV::hasAchievement("a")) << "before the host wrote its facade";
    EXPECT_EQ(DAZaviROV::getConfigVariable("v"), std::nullopt);

    // Registering one unrelated operation brings a facade into being, so the calls below get past
    // the first case and fail on the name instead.
    hostOperation("reportGameState");
    EXPECT_NO_THROW(DAZaviROV::showRewardsOverlay("l", "e"));
    EXPECT_NO_THROW(DAZaviROV::insights.init("k", "p"));
    EXPECT_FALSE(DAZaviROV::insights.isABLoaded("p"));
    EXPECT_FALSE(DAZaviROV::isRewardedVideoAvailable());
    EXPECT_FALSE(DAZaviROV::coins.loggedIn());
    // The last argument is passed to the host as a default and is not applied locally, so without
    // the host operation the result is nullopt and not "fallback".
    EXPECT_EQ(DAZaviROV::insights.getABVariable("p", "v", "fallback"), std::nullopt);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(sent().empty());
}

// An exception from the host does not reach the game. It is caught, reported as a qmLog command,
// and the operation returns its empty result: false or nullopt. The container has to be connected,
// because the report itself travels as a command.
TEST_F(Calls, AFailingHostOperationIsReportedAndYieldsNothing) {
    connect();
    hostOperation("isRewardedVideoAvailable",
                  [](const List&) -> Value { throw std::runtime_error("no network"); });
    // An int is not a std::exception and has no what() text, which forces the branch that reports
    // "unknown error".
    hostOperation("getConfigVariable", [](const List&) -> Value { throw 7; });

    EXPECT_FALSE(DAZaviROV::isRewardedVideoAvailable());
    EXPECT_EQ(DAZaviROV::getConfigVariable("v"), std::nullopt);
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0].name, "qmLog");
    // Failure reports carry the id "failed" in place of the game id that ordinary commands carry.
    EXPECT_EQ(sent()[0].gameId, "failed");
    EXPECT_EQ(sent()[0].args, (List{"failed api call of:isRewardedVideoAvailable "
                                    "message:no network error id:0"}));
    // The word "error" appears twice because the cause is placed before a fixed " error id:0": "no
    // network" gives "no network error id:0", and "unknown error" gives "unknown error error
    // id:0".
    EXPECT_EQ(sent()[1].args,
              (List{"failed api call of:getConfigVariable message:unknown error error id:0"}));
}

// Reporting a failure needs the container's callback. With create() alone there is none, so the
// report raises the not-ready error, and the caller sees that instead of "boom".
TEST_F(Calls, AFailureBeforeTheContainerIsReadyRaisesTheNotReadyError) {
    create();
    hostOperation("reportGameState",
                  [](const List&) -> Value { throw std::runtime_error("boom"); });
    EXPECT_EQ(errorOf([] { DAZaviROV::reportGameState("playing"); }), kNotReady);
}

// The video type is checked ahead of everything else. Before create() a bad type gives the type
// error, where a valid one would give the not-initialized error.
TEST_F(Calls, RewardedVideoAvailabilityChecksTheVideoTypeFirst) {
    constexpr const char* kInvalid =
        "Vide type:bonus is invalid.  It must be DAZaviROV.REWARD_VIDEO_STANDARD, "
        "DAZaviROV.REWARD_VIDEO_ACHIEVEMENT or videoType!=DAZaviROV.REWARD_VIDEO_HELP";
    hostOperation("isRewardedVideoAvailable", [](const List&) { return Value(true); });
    EXPECT_EQ(errorOf([] { DAZaviROV::isRewardedVideoAvailable("bonus"); }), kInvalid)
        << "checked even before create";

    create();
    EXPECT_EQ(errorOf([] { DAZaviROV::isRewardedVideoAvailable("bonus"); }), kInvalid);
    // "Vide type:" is 10 characters long, so replacing 5 characters at position 10 cuts out
    // "bonus" and leaves the message expected for an empty type.
    EXPECT_EQ(errorOf([] { DAZaviROV::isRewardedVideoAvailable(""); }),
              std::string(kInvalid).replace(10, 5, ""));
    // The host operation is registered and would answer true, so the empty list shows that the
    // refused types were stopped on the game's side.
    EXPECT_TRUE(calls().empty());
    for (const char* type : {"standard", "achievement", "help"})
        EXPECT_TRUE(DAZaviROV::isRewardedVideoAvailable(type, "t", "o", "c")) << type;
    // The loop ends with "help", so the last recorded call must carry that type along with the
    // three other arguments in their order.
    EXPECT_EQ(calls().back().args, (List{"help", "t", "o", "c"}));
}

// The line goes to the platform log and not to the host, and it appears although no host operation
// is registered. The capture has to exist before the call to see it.
TEST_F(Calls, PackageCheckIsLogged) {
    create();
    ::platform::runtime::LogCapture log;
    DAZaviROV::isPackageInstalled("com.example.other");
    EXPECT_TRUE(log.contains("[DAZaviROV] Checking if package is installed: com.example.other"));
}

TEST_F(Calls, HideRewardsOverlayCallsOnlyItsOwnName) {
    create();
    fullFacade();
    DAZaviROV::hideRewardsOverlay();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].name, "hideRewardsOverlay");
}

// Plays a host that stores the game's functions and calls them later, once while the game is
// connected and once after dispose().
TEST_F(Calls, CallbacksKeptByTheHostStopAtDisposal) {
    create();
    Value success;
    Value currency;
    // Position 4 follows the currency, the amount and two texts, and holds the first of the two
    // optional callbacks.
    hostOperation("coinsGrant", [&](const List& args) {
        success = args.at(4);
        return Value();
    });
    hostOperation("listenForCurrencyEvent", [&](const List& args) {
        currency = args.at(0);
        return Value();
    });
    int paid = 0;
    DAZaviROV::coins.grantCurrency("gold", 5, "r", "t", [&](const List&) {
        ++paid;
        return Value();
    });
    DAZaviROV::listenForCurrencyEvent([&](const List& args) {
        paid += args.at(0).asInt();
        return Value();
    });
    success.call();
    currency.call({10});
    // One from the grant callback plus ten from the currency event make 11.
    EXPECT_EQ(paid, 11);

    // The host's copies stay callable after this. The calls below must simply have no effect,
    // since the host cannot be made to forget them.
    DAZaviROV::dispose();
    success.call();
    currency.call({10});
    EXPECT_EQ(paid, 11) << "a disconnected game is not called back";
}

}  // namespace
}  // namespace dazavirov::test
