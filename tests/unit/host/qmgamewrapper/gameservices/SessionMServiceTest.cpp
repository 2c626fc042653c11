/*
 * Drives the SessionM provider with a scripted SDK and checks when it opens a session, presents an
 * achievement, shows its store button or asks for an interstitial instead. The SDK's answers come
 * from fixture members that a test may change while the service runs, and user actions arrive as
 * status events. Native calls and ad shows are collected in lists that empty as they are read, so
 * each expectation covers only what happened since the one before. Several tests also follow the
 * veto on other ads, which ends once the user has turned down enough offers.
 */
#include "host/qmgamewrapper/gameservices/providers/SessionMService.h"

#include <stdexcept>

#include "../adservices/ScriptedAdNetwork.h"
#include "ProviderFixture.h"
#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"
#include "platform/classic/MouseEvents.h"
#include "platform/runtime/Random.h"

namespace qmgamewrapper::gameservices::providers {
namespace {

using adservices::AdNetworkBase;
using adservices::InterstitialAdManager;
using adservices::ScriptedAdNetwork;
using platform::value::Value;
using Strings = std::vector<std::string>;

/// SessionM on a scripted SDK whose unclaimed achievement, count and badge wish the test
/// sets, beside the host's own interstitial manager with one scripted network.
class SessionMServiceTest : public ProviderFixture {
protected:
    // The fixed seed makes random choices repeatable. The `replyWith` answers read `unclaimed`,
    // `count` and `badgeWanted` at the time of the call, so a change made after the start takes
    // effect at the next question.
    void SetUp() override {
        ProviderFixture::SetUp();
        platform::runtime::Random::seed(3);
        native = install(SessionMService::EXTENSION_ID,
                         {"create", "startSession", "presentActivity", "logAction"});
        native->reply("isSupported", true);
        native->reply("getSDKVersion", "2.1");
        native->replyWith("getUnclaimedAchievement", [this](const platform::value::List&) {
            // An empty value means that no achievement is waiting.
            return unclaimed ? Value("ach-1") : Value();
        });
        native->replyWith("getUnclaimedAchievementCount",
                          [this](const platform::value::List&) { return Value(count); });
        native->replyWith("shouldDisplayRewardsBadge",
                          [this](const platform::value::List&) { return Value(badgeWanted); });
    }
    void TearDown() override {
        // The random source is shared by the whole process, so the seeded one is put aside before
        // the next test.
        platform::runtime::Random::setSource({});
        ProviderFixture::TearDown();
    }
    // `more` is joined directly to the app id, so it must begin with the separator: "|ask=1" adds
    // a second setting `ask`.
    std::shared_ptr<SessionMService> start(const std::string& more = "") {
        settings("sem=SEMAPPID77" + more);
        auto service = SessionMService::create();
        calls();
        return service;
    }
    // Keeps the calls that act and drops queries such as `getUnclaimedAchievement`, so a test
    // doesn't depend on how often the service asks. `rfind` at position 0 is a test for a prefix.
    Strings calls() {
        Strings out;
        for (const auto& c : ProviderFixture::calls(*native, seen))
            if (c == "presentActivity ACHIEVEMENT" || c == "presentActivity PORTAL" ||
                c.rfind("logAction", 0) == 0 || c.rfind("startSession", 0) == 0)
                out.push_back(c);
        return out;
    }
    void userAction(const char* type) { native->raiseStatus(SessionMService::USER_ACTION, type); }
    /// The host's interstitial manager in its slot, with one network that shows.
    void withInterstitials() {
        QMGameWrapper::interstitialAdManager = std::make_shared<InterstitialAdManager>();
        // The network notes each show in `shows` as its name and the place, for example
        // "net@main_menu".
        AdNetworkBase::create<ScriptedAdNetwork>("net", shows);
    }
    // Hands the list over and leaves an empty one behind.
    Strings shown() { return std::exchange(shows, {}); }

    std::shared_ptr<platform::ext::ScriptedExtension> native;
    bool unclaimed = false;
    int32_t count = 0;
    bool badgeWanted = true;
    size_t seen = 0;
    Strings shows;
};

TEST_F(SessionMServiceTest, StartingOpensASessionWithTheAppIdAndKeepsItOutOfTheLog) {
    settings("sem=SEMAPPID77");
    auto service = SessionMService::create();
    ASSERT_TRUE(service);
    EXPECT_EQ(calls(), (Strings{"startSession SEMAPPID77"}));
    EXPECT_EQ(composite.providerCount(), 1u);
    EXPECT_TRUE(logged("SessionM: Checking for support."));
    EXPECT_TRUE(logged("SessionM: SDK version 2.1"));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("SEMAPPID77"), std::string::npos) << line;
}

// There are two outcomes. An SDK that reports no support and a missing extension both give null
// and the same log line, hence the count of 2. A supported SDK whose `create` fails throws
// instead, and even then nothing stays registered.
TEST_F(SessionMServiceTest, WhereTheSdkDoesNotRunThereIsNoService) {
    native->reply("isSupported", false);
    EXPECT_FALSE(SessionMService::create());
    platform::ext::ExtensionRegistry::clear();
    EXPECT_FALSE(SessionMService::create());
    EXPECT_EQ(countLogged("SessionM:  is not supported on this platform!"), 2u);
    EXPECT_EQ(composite.providerCount(), 0u);

    native = install(SessionMService::EXTENSION_ID, {});
    native->reply("isSupported", true);
    native->fail("create", "no native extension");
    EXPECT_THROW(SessionMService::create(), std::runtime_error);
    EXPECT_EQ(composite.providerCount(), 0u);
}

// Three dismissals are the limit. After them a grant still logs its action but presents nothing,
// and the service no longer vetoes ads. Opening the store sets the count back to 0, and presenting
// starts again.
TEST_F(SessionMServiceTest, OffersTurnedDownStopThePresentingAndTheVetoUntilTheStoreOpens) {
    auto service = start();
    unclaimed = true;
    service->grantAchievement("level_end");
    EXPECT_EQ(calls(), (Strings{"logAction level_end", "presentActivity ACHIEVEMENT"}));
    EXPECT_TRUE(service->disableAds());
    for (int i = 0; i < 3; ++i)
        userAction(SessionMService::ACHIEVEMENT_DISMISSED);
    EXPECT_EQ(service->rewardsClosed(), 3);
    EXPECT_TRUE(logged("SessionM: Skipped rewards:3"));
    service->grantAchievement("level_end");
    EXPECT_EQ(calls(), (Strings{"logAction level_end"}));
    EXPECT_TRUE(logged("SessionM: The user isn't claiming rewards so we will stop showing"));
    EXPECT_FALSE(service->disableAds());

    // The button has to be on show before it is clicked; the reading after it discards whatever
    // the menu itself caused.
    service->receiveGameState("main_menu");
    calls();
    platform::events::Event click(platform::classic::mouse_events::CLICK);
    service->storeButton()->button()->dispatchEvent(click);
    EXPECT_EQ(service->rewardsClosed(), 0);
    EXPECT_EQ(service->storeButton()->badge(), "0");
    EXPECT_EQ(calls(), (Strings{"presentActivity PORTAL"}));
    service->grantAchievement("level_end");
    EXPECT_EQ(calls(), (Strings{"logAction level_end", "presentActivity ACHIEVEMENT"}));

    for (int i = 0; i < 3; ++i)
        userAction(SessionMService::ACHIEVEMENT_DISMISSED);
    // Claiming resets the count just as the click did, here from 3 to 0.
    userAction(SessionMService::ACHIEVEMENT_ENGAGED);
    EXPECT_EQ(service->rewardsClosed(), 0) << "claiming one counts as a store visit";
}

TEST_F(SessionMServiceTest, GrantsLogTheirActionExceptTheLevelCompletedOne) {
    auto service = start();
    // This name leaves no `logAction` behind, so only the second grant appears in the list.
    service->grantAchievement("levelCompleted");
    service->grantAchievement("level_end");
    EXPECT_EQ(calls(), (Strings{"logAction level_end"}));
    // The veto ends when the SDK no longer wishes for a badge, even though no offer was dismissed.
    badgeWanted = false;
    EXPECT_FALSE(service->disableAds());
}

TEST_F(SessionMServiceTest, TheMainMenuShowsTheBadgeAndPresentsAnAchievementOrAsksForAnAd) {
    withInterstitials();
    auto service = start();
    count = 4;
    // With an achievement waiting, the menu presents it and asks for no ad. Once `unclaimed` is
    // false below, each of the two visits asks for one.
    unclaimed = true;
    service->receiveGameState("main_menu");
    EXPECT_TRUE(service->storeButton()->showing());
    EXPECT_EQ(service->storeButton()->badge(), "4");
    EXPECT_EQ(calls(), (Strings{"presentActivity ACHIEVEMENT"}));
    EXPECT_TRUE(shown().empty());
    service->receiveGameState("playing");
    EXPECT_FALSE(service->storeButton()->showing());

    unclaimed = false;
    count = 0;
    for (int i = 0; i < 2; ++i)
        service->receiveGameState("main_menu");
    EXPECT_TRUE(logged("SessionM: No unclaimed achievements. Showing an ad instead."));
    EXPECT_EQ(shown(), (Strings{"net@main_menu", "net@main_menu"}))
        << "the forced request passes the service's own veto";
}

// The service's own request from the main menu passes its veto, while the ordinary `game_end`
// request is held back by it. In the last case the skip count uses up the forced request and the
// veto stops the ordinary one, so nothing shows at all.
TEST_F(SessionMServiceTest, TheForcedAdStillMeetsTheManagersOtherGatesAndTheVetoHoldsOthers) {
    struct Case {
        const char* name;
        const char* settings;
        bool vetoing;
        Strings forcedShows;
        Strings ordinaryShows;
    };
    const std::vector<Case> cases = {
        {"vetoing: only the forced request shows", "", true, {"net@main_menu"}, {}},
        {"not vetoing: both show", "", false, {"net@main_menu"}, {"net@game_end"}},
        {"the skip count takes the forced request", "|ask=1", true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the service, so it is destroyed after this case has let go of the
        // service.
        GameServicesManager own;
        badgeWanted = c.vetoing;
        auto service = start(c.settings);
        // `start` has loaded the case's settings by now, so `ask` is already set when the manager
        // is made. The reading below drops anything shown during the preparation.
        withInterstitials();
        shown();
        service->receiveGameState("main_menu");
        EXPECT_EQ(shown(), c.forcedShows);
        QMGameWrapper::interstitialAdManager->showAd("game_end");
        EXPECT_EQ(shown(), c.ordinaryShows);
    }
}

}  // namespace
}  // namespace qmgamewrapper::gameservices::providers
