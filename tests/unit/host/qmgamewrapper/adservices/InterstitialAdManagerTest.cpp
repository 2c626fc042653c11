/*
 * Checks how a request for an advert travels: skip count, vetoes, newsletter offer and rating
 * prompt may each stop it before a network is drawn by server weights, by a uniform pick or by
 * default. A network that cannot show asks the manager for a backup, up to a bound. Networks
 * register themselves with the managers in the host's static slots, so start() must run before
 * add(). The scripted networks write to one event list, "name@placement" for a show and
 * "name:state" for a game state, and most checks read that list or the log.
 */
#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedAdNetwork.h"
#include "fakes/TempFolder.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/net/DeviceSharedObject.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/sys/RatingPrompt.h"

namespace qmgamewrapper::adservices {
namespace {

using fakes::http::Reply;
using platform::runtime::LogCapture;
using platform::runtime::Random;
using OnShow = ScriptedAdNetwork::OnShow;

/// A game service whose advert veto the test sets.
class VetoService : public IGameServicesAPI {
public:
    void initialize() override {}
    std::string getName() override { return "veto"; }
    void openOverlay() override {}
    void displayScoreboard(const std::string&) override {}
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string&) override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string&) override {}
    bool hasAchievement(const std::string&) override { return false; }
    void receiveGameState(const std::string&) override {}
    bool disableAds() override { return veto; }

    // Asked again on every request, so a test may flip it between two calls.
    bool veto = false;
};

/// The manager in the host's slot, on the virtual clock, with scripted networks, a game
/// service, and the host's debug log captured.
class InterstitialAdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(folder.path(), folder.path(), folder.path());
        // Sends the host's debug lines to the runtime log as well; without it the LogCapture would
        // miss the messages that the tests look for and wait on.
        host.setDebugOutput("true");
        // Code 6 is googleplay, the name expected as c in the weights request.
        QMGameWrapper::ctx = std::make_shared<AppContext>(6);
        QMGameWrapper::ORIENTATION = "portrait";
        gameservices::GameServicesManager::addProvider(service);
        // A fixed seed makes the shuffled order of networks the same on every run.
        Random::seed(5);
        InterstitialAdManager::emailSignUpOffer = {};
    }
    void TearDown() override {
        // The slots are static and their managers hold networks that write to this fixture's
        // events. They are emptied here, while the members still exist.
        QMGameWrapper::interstitialAdManager.reset();
        QMGameWrapper::rewardAdManager.reset();
        QMGameWrapper::ctx.reset();
        QMGameWrapper::ORIENTATION = "unknown";
        net::DeviceSharedObject::instance.reset();
        net::DeviceSharedObject::_fetchCache.clear();
        InterstitialAdManager::emailSignUpOffer = {};
        // A test's random source captures a local queue by reference, and that queue is gone by
        // now, so the source must not stay for the next test.
        Random::setSource({});
        tracking::TrackingManager::shutdown();
        platform::ext::ExtensionRegistry::clear();
    }

    // Turns "ask=3;qui=true" into one text element per pair. Values go into the XML as they are,
    // so they cannot contain ';', '<' or '&'; a second '=' is fine because only the first one
    // splits.
    static void settings(const std::string& pairs) {
        std::string texts;
        size_t at = 0;
        while (at < pairs.size()) {
            const size_t end = pairs.find(';', at);
            // Without a further ';' end is npos, and end - at is still larger than the rest, which
            // substr then cuts at the end of the string.
            const std::string pair = pairs.substr(at, end - at);
            const size_t eq = pair.find('=');
            texts += "<text lang=\"" + pair.substr(0, eq) + "\">" + pair.substr(eq + 1) + "</text>";
            at = end == std::string::npos ? pairs.size() : end + 1;
        }
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }

    /// Makes the manager under the given settings ("key=value;key=value") and puts it in the slot.
    InterstitialAdManager& start(const std::string& pairs = "") {
        // The settings come first because the manager uses them from the start, for instance to
        // send its weights request. Calling start again replaces the manager, so counts begin at
        // zero and earlier networks are no longer registered.
        settings(pairs);
        QMGameWrapper::interstitialAdManager = std::make_shared<InterstitialAdManager>();
        return manager();
    }
    static InterstitialAdManager& manager() {
        // The cast is unchecked and the slot may be empty, so this holds only after start().
        return static_cast<InterstitialAdManager&>(*QMGameWrapper::interstitialAdManager);
    }
    std::shared_ptr<ScriptedAdNetwork> add(const std::string& name, OnShow onShow = OnShow::Show) {
        // Creation also registers the network with its manager, which keeps it alive when the
        // caller ignores the result.
        return AdNetworkBase::create<ScriptedAdNetwork>(name, events, onShow);
    }
    /// The shows asked for so far, and forgets them.
    std::vector<std::string> shows() {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.find('@') != std::string::npos)
                out.push_back(e);
        // Clears the game-state entries too, not just the shows that are returned.
        events.clear();
        return out;
    }
    /// Answers the weights request with a reply and waits until the manager has read it.
    void replyWeights(const std::string& json) {
        // The route has to exist before start, because the new manager sends the request without
        // waiting for an advert to be asked for. The setting holds just the server's base address;
        // the manager adds the path.
        server.route("GET", "/api/network", Reply(200, json, "application/json"));
        start("gdu=" + server.url(""));
    }
    // Success and failure both end the wait, so a test still has to check which of them came.
    bool waitForWeightsOutcome() {
        return fakes::http::runTurnsUntil(loop, [&] {
            return log.contains("jsonReady") || log.contains("error receiving json data");
        });
    }

    fakes::TempFolder folder;
    LogCapture log;
    QMGameWrapper host;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    // The client uses the loop and the loop the clock. Members are destroyed in reverse order, so
    // this order of declaration keeps each alive as long as its user.
    platform::runtime::RunLoop loop{clock};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    gameservices::GameServicesManager services;
    std::shared_ptr<VetoService> service = std::make_shared<VetoService>();
    std::vector<std::string> events;
};

TEST_F(InterstitialAdManagerTest, WithoutNetworksARequestIsCountedAndShowsNothing) {
    start();
    manager().showAd("level_end");
    // A request counts even when there is no network to serve it.
    EXPECT_EQ(manager().adCount(), 1);
    EXPECT_TRUE(log.contains("No Ad Providers Available"));
    manager().showBackupAd();  // no request reached a network: nothing to back up
    EXPECT_TRUE(log.contains("no ad was asked for yet"));
}

TEST_F(InterstitialAdManagerTest, TheSkipCountSkipsUncountedRequests) {
    struct Case {
        std::string settings;
        int skipped;
    };
    // With qui=true a missing or zero ask becomes 1, but the two do not add up: ask=3 still skips
    // three. Values that are not numbers or are negative skip nothing, even with qui=true. A
    // fraction skips up to the next whole number, so 1.5 skips two.
    const std::vector<Case> cases = {
        {"", 0},
        {"ask=2", 2},
        {"qui=true", 1},
        {"ask=0;qui=true", 1},
        {"ask=3;qui=true", 3},
        {"ask=abc;qui=true", 0},
        {"ask=1.5", 2},
        {"ask=-1;qui=true", 0},
    };
    for (const auto& c : cases) {
        start(c.settings);
        add("heyzap");
        for (int i = 0; i < 5; ++i)
            manager().showAd("r" + std::to_string(i));
        // With ask=2 the requests r0 and r1 are lost and r2, r3 and r4 are shown, so the first
        // show names the skip count and adCount ends at 3.
        const auto shown = shows();
        ASSERT_EQ(shown.size(), static_cast<size_t>(5 - c.skipped)) << c.settings;
        EXPECT_EQ(shown.front(), "heyzap@r" + std::to_string(c.skipped)) << c.settings;
        EXPECT_EQ(manager().adCount(), 5 - c.skipped) << c.settings;
    }
}

// Position in the list says nothing about age once it is shuffled, so the default network, the
// first ever registered, is kept apart from it. It serves whenever the drawn name belongs to no
// network.
TEST_F(InterstitialAdManagerTest, RegistrationShufflesAndTheFirstStaysTheDefault) {
    start();
    auto first = add("heyzap");
    auto second = add("vungle");
    EXPECT_EQ(manager().adProviders()[0], second);
    add("chartboost");
    EXPECT_EQ(manager().adProviders().size(), 3u);
    EXPECT_EQ(manager().defaultProvider(), first);
    // Before the weights arrive every draw names "admob", which no network bears here.
    manager().showAd("main_menu");
    EXPECT_EQ(shows(), std::vector<std::string>{"heyzap@main_menu"});
    EXPECT_TRUE(log.contains("TrackingManager: AdCalled-heyzap"));
    // Now the drawn name has a network, so the default no longer steps in.
    add("admob");
    manager().showAd("level_end");
    EXPECT_EQ(shows(), std::vector<std::string>{"admob@level_end"});
}

TEST_F(InterstitialAdManagerTest, TwoNetworksSwapOnEveryRegistration) {
    start();
    auto a = add("heyzap");
    auto b = add("vungle");
    EXPECT_EQ(manager().adProviders(), (std::vector<std::shared_ptr<AdNetworkBase>>{b, a}));
}

TEST_F(InterstitialAdManagerTest, TheWeightsRequestNamesTheBuildAndKeepsTheDeviceIdOutOfTheLog) {
    replyWeights(R"({"network":"vungle"})");
    // The query can be read only after the request has reached the server, and that happens while
    // the loop turns.
    ASSERT_TRUE(fakes::http::runTurnsUntil(loop, [&] { return server.requestCount() > 0; }));
    const auto query = platform::http::decodeForm(server.received().at(0).query);
    const platform::http::Variables expected = {
        {"c", "googleplay"}, {"o", "portrait"}, {"p", "moss.lantern"}};
    ASSERT_EQ(query.size(), 4u);
    // The first three pairs are compared in order. The fourth is the device id, which differs by
    // device, so only its presence is checked.
    EXPECT_EQ(platform::http::Variables(query.begin(), query.begin() + 3), expected);
    EXPECT_EQ(query[3].first, "d");
    EXPECT_FALSE(query[3].second.empty());
    // A request seen by the server is not yet an answer read by the manager, so the weights are
    // checked only after this second wait.
    ASSERT_TRUE(waitForWeightsOutcome());
    // The device id must not show up where the request is logged.
    EXPECT_FALSE(log.contains("d=" + query[3].second));
    EXPECT_TRUE(manager().weights().weightsReady);
    EXPECT_TRUE(log.contains("Network mode is:vungle"));
}

TEST_F(InterstitialAdManagerTest, ServerWeightsChooseTheNetwork) {
    // vungle carries the only weight, so every draw gives it whatever the random number. It is
    // neither the named mode nor the default network, which is heyzap, so the result can only come
    // from the weights.
    replyWeights(
        R"({"network":"admob","packageNetworkWeights":[{"network":"vungle","weight":5}]})");
    add("heyzap");
    add("vungle");
    ASSERT_TRUE(waitForWeightsOutcome());
    for (int i = 0; i < 3; ++i)
        manager().showAd("level_end");
    EXPECT_EQ(shows(), std::vector<std::string>(3, "vungle@level_end"));
}

TEST_F(InterstitialAdManagerTest, AFailedWeightsRequestLeavesTheModeDefault) {
    // After a failed request the draw goes on naming "admob"; no network here has that name, so
    // the default heyzap serves.
    server.route("GET", "/api/network", Reply(500, "oops"));
    start("gdu=" + server.url(""));
    add("heyzap");
    ASSERT_TRUE(waitForWeightsOutcome());
    EXPECT_TRUE(log.contains("error receiving json data"));
    EXPECT_FALSE(manager().weights().weightsReady);
    manager().showAd("x");
    EXPECT_EQ(shows(), std::vector<std::string>{"heyzap@x"});
}

TEST_F(InterstitialAdManagerTest, ModeAllPicksUniformlyAmongNetworks) {
    replyWeights(R"({"network":"all"})");
    add("heyzap");
    add("vungle");
    add("chartboost");
    ASSERT_TRUE(waitForWeightsOutcome());
    // Three networks divide the range from 0 to 1 into thirds: 0.0 gives position 0, 0.5 gives 1
    // (1.5 cut down) and 0.99 gives 2 (2.97 cut down). There is one number per request, and the
    // queue must not be read once empty, so a request may draw only once.
    std::deque<double> draws = {0.0, 0.5, 0.99};
    Random::setSource([&] {
        const double d = draws.front();
        draws.pop_front();
        return d;
    });
    // The shuffle decides the order, so the expected names are taken from the list after the last
    // registration.
    const auto& order = manager().adProviders();
    const std::vector<std::string> expected = {
        order[0]->nameText() + "@a", order[1]->nameText() + "@a", order[2]->nameText() + "@a"};
    for (int i = 0; i < 3; ++i)
        manager().showAd("a");
    EXPECT_EQ(shows(), expected);
    EXPECT_TRUE(log.contains("pick num:1"));
}

TEST_F(InterstitialAdManagerTest, AForcedRequestPassesTheServiceVetoButNotTheDeviceStore) {
    start();
    add("heyzap");
    // The two vetoes differ in rank: forcing a request overrules the game service but not the flag
    // in the device store.
    service->veto = true;
    manager().showAd("main_menu");
    EXPECT_TRUE(shows().empty());
    manager().showAd("main_menu", true);
    EXPECT_EQ(shows(), std::vector<std::string>{"heyzap@main_menu"});
    EXPECT_TRUE(log.contains("Showing anyways."));

    // Up to here no device store exists, which counts as no veto from it.
    net::DeviceSharedObject::instance = std::make_shared<net::DeviceSharedObject>("device-1");
    net::DeviceSharedObject::instance->data().set(InterstitialAdManager::disableAdsKey(), "true");
    EXPECT_EQ(InterstitialAdManager::disableAdsKey(), "com.tembrik.moss.lantern_disableAds");
    manager().showAd("main_menu", true);
    // With the service veto lifted, the stored flag alone has to stop the next request.
    service->veto = false;
    manager().showAd("level_end");
    EXPECT_TRUE(shows().empty());
    // The entry is still there but no longer "true", so its value decides and not its presence.
    net::DeviceSharedObject::instance->data().set(InterstitialAdManager::disableAdsKey(), "false");
    manager().showAd("level_end");
    EXPECT_EQ(shows(), std::vector<std::string>{"heyzap@level_end"});
}

TEST_F(InterstitialAdManagerTest, TheEighthCountedRequestOffersTheNewsletter) {
    struct Case {
        const char* name;
        bool panelShows;
        bool vetoEighth;
        int offers;
        size_t adverts;
    };
    // An offer that shows its panel takes the advert's place, giving 9 of 10; one that declines
    // lets the advert through. If the eighth request is vetoed, the offer is lost with it and is
    // not made up on the ninth or tenth.
    const std::vector<Case> cases = {
        {"panel shown", true, false, 1, 9},
        {"panel not shown", false, false, 1, 10},
        {"eighth vetoed", true, true, 0, 9},
    };
    for (const auto& c : cases) {
        // A fresh manager for each case starts the count at zero again.
        start();
        add("heyzap");
        int offers = 0;
        InterstitialAdManager::emailSignUpOffer = [&] {
            ++offers;
            return c.panelShows;
        };
        for (int i = 1; i <= 10; ++i) {
            service->veto = c.vetoEighth && i == 8;
            manager().showAd("r");
        }
        EXPECT_EQ(offers, c.offers) << c.name;
        EXPECT_EQ(shows().size(), c.adverts) << c.name;
    }
}

TEST_F(InterstitialAdManagerTest, TheRequestThatBringsUpTheRatingPromptShowsNoAdvert) {
    platform::sys::RatingPrompt::setSupported(true);
    start();
    add("heyzap");
    host.rateBox = std::make_shared<platform::sys::RatingPrompt>(
        platform::sys::RatingPromptTexts{}, platform::sys::RatingConditions{0, 3, 0, 1});
    host.useRateBox = true;
    std::vector<size_t> shown;
    for (int i = 0; i < 5; ++i) {
        manager().showAd("r");
        // shows() empties the list, so each entry is the number of adverts from that one request.
        shown.push_back(shows().size());
    }
    // The third request brings up the prompt and gives no advert. All five still count as events
    // for the prompt, which does not return on the last two.
    EXPECT_EQ(shown, (std::vector<size_t>{1, 1, 0, 1, 1}));
    EXPECT_EQ(host.rateBox->promptsShown(), 1);
    EXPECT_EQ(host.rateBox->events(), 5);
    // This switch is static and would carry over into other tests. The checks above do not end the
    // test when they fail, so the line is reached.
    platform::sys::RatingPrompt::setSupported(false);
}

TEST_F(InterstitialAdManagerTest, BackupsDrawAnotherNetwork) {
    replyWeights(R"({"network":"admob","packageNetworkWeights":[{"network":"heyzap","weight":1},
                    {"network":"vungle","weight":1}]})");
    add("heyzap", OnShow::AskForBackup);
    add("vungle");
    ASSERT_TRUE(waitForWeightsOutcome());
    // The weights are equal, so low numbers give heyzap and 0.9 gives vungle. heyzap shows first
    // and asks for a backup; further zeros name it again and are turned down as already failed,
    // until 0.9 brings vungle.
    std::deque<double> draws = {0.0, 0.0, 0.0, 0.9};
    Random::setSource([&] {
        // An empty queue keeps giving 0.9, so the number of repeated draws need not be known
        // exactly.
        const double d = draws.empty() ? 0.9 : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return d;
    });
    manager().showAd("level_end");
    EXPECT_EQ(shows(), (std::vector<std::string>{"heyzap@level_end", "vungle@level_end"}));
    EXPECT_TRUE(log.contains("Network:heyzap has already failed.  Trying for another."));
}

TEST_F(InterstitialAdManagerTest, TheBackupChainIsBounded) {
    struct Case {
        int networks;
        size_t asked;
        const char* last;
    };
    // Before the weights every draw names "admob", which stands for the failed default
    // network; the walk takes every other position, one per backup call.
    const std::vector<Case> cases = {
        {6, 4, "Unable to show an ad"},
        {3, 2, "no more backup ad providers."},
        {1, 1, "no more backup ad providers."},
    };
    for (const auto& c : cases) {
        start();
        for (int i = 0; i < c.networks; ++i)
            add("net" + std::to_string(i), OnShow::AskForBackup);
        const auto order = manager().adProviders();
        // Each case has its own capture, as the last two expect the same message and the shared
        // log would still hold it from the case before.
        LogCapture caseLog;
        manager().showAd("x");
        const auto shown = shows();
        ASSERT_EQ(shown.size(), c.asked) << c.networks;
        // net0 was registered first and so is the default, wherever the shuffle has put it.
        EXPECT_EQ(shown[0], "net0@x");
        for (size_t k = 1; k < shown.size(); ++k)
            EXPECT_EQ(shown[k], order[2 * k - 1]->nameText() + "@x") << c.networks;
        EXPECT_TRUE(caseLog.contains(c.last)) << c.networks;
    }
}

// The exception ends inside showAd, and its text is kept in the log line.
TEST_F(InterstitialAdManagerTest, ANetworkThatThrowsDoesNotReachTheCaller) {
    start();
    add("heyzap", OnShow::Throw);
    EXPECT_NO_THROW(manager().showAd("x"));
    EXPECT_TRUE(log.contains("Error showing ad: network failed"));
}

TEST_F(InterstitialAdManagerTest, GameStatesOfSettingGtaBecomeRequestsBeforeNetworksHearThem) {
    // A state in this list first becomes a request whose placement is the state with "_autoAd"
    // added, and only then is passed on. The state "playing" is not listed and is just passed on.
    start("gta=level_end,game_end");
    add("heyzap");
    manager().receiveGameState("game_end");
    manager().receiveGameState("playing");
    EXPECT_EQ(events, (std::vector<std::string>{"heyzap@game_end_autoAd", "heyzap:game_end",
                                                "heyzap:playing"}));
    // The list is split at commas without trimming, so the second entry is " game_end" with a
    // space and never matches.
    start("gta=level_end, game_end");
    add("heyzap");
    // The first half's entries are still in the list and would otherwise be compared as well.
    events.clear();
    manager().receiveGameState("game_end");
    EXPECT_EQ(events, std::vector<std::string>{"heyzap:game_end"});
}

TEST_F(InterstitialAdManagerTest, GameEndChangesNothing) {
    start("ask=1");
    // The end of a game neither counts as a request nor uses up a skip.
    manager().gameEnd();
    EXPECT_EQ(manager().adCount(), 0);
    EXPECT_EQ(manager().adSkipCount(), 1);
}

TEST_F(InterstitialAdManagerTest, ANetworkServingBothManagersStandsOnceInEach) {
    start();
    auto rewards = std::make_shared<RegisteringRewardManager>();
    // Both slots must be filled before the network is created, because it registers with both
    // managers at that moment.
    QMGameWrapper::rewardAdManager = rewards;
    auto both = AdNetworkBase::create<ScriptedAdNetwork>("vungle", events, OnShow::Show,
                                                         ScriptedAdNetwork::Serves::Both);
    EXPECT_EQ(manager().adProviders(), std::vector<std::shared_ptr<AdNetworkBase>>{both});
    EXPECT_EQ(rewards->adapters, std::vector<std::shared_ptr<AdNetworkBase>>{both});
}

TEST_F(InterstitialAdManagerTest, ANetworkWithoutItsManagerIsNotMade) {
    // Only the settings are loaded and the manager's slot stays empty, so registration has nowhere
    // to go and create throws. The log line shows that the object had already been constructed by
    // then.
    settings("");
    EXPECT_THROW(add("heyzap"), std::runtime_error);
    EXPECT_TRUE(log.contains("Created Ad Provider:heyzap"));
    // Constructed directly and not through create, it tries no registration and so does not throw.
    AdNetworkBase unnamed;
    EXPECT_TRUE(log.contains("Created Ad Provider:null"));
}

}  // namespace
}  // namespace qmgamewrapper::adservices
