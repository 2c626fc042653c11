/*
 * Puts the real providers behind one composite, each on its own scripted extension, and checks
 * that a call on the composite comes out at the extensions of the services that were created and
 * nowhere else. The providers register themselves with the current composite when they are
 * created, so the composite must exist before startUp runs. The extensions outlive a single round
 * of the routing test, which is why their call lists are read from a remembered position. A second
 * test shows that notices follow the order of creation.
 */
#include <map>

#include "ProviderFixture.h"
#include "host/lootsiebridge/LootsieExtension.h"
#include "host/qmgamewrapper/gameservices/providers/AmazonGameCircleService.h"
#include "host/qmgamewrapper/gameservices/providers/GooglePlayGameService.h"
#include "host/qmgamewrapper/gameservices/providers/LootsieService.h"
#include "host/qmgamewrapper/gameservices/providers/SessionMService.h"

namespace qmgamewrapper::gameservices::providers {
namespace {

using platform::ext::ScriptedExtension;
using Strings = std::vector<std::string>;

/// Every service's extension scripted; the services are made in the start-up's order, each
/// only when its setting is in the case.
class CompositeRoutingTest : public ProviderFixture {
protected:
    void SetUp() override {
        ProviderFixture::SetUp();
        goo = install(GooglePlayGameService::EXTENSION_ID,
                      {"isSupported", "create", "signIn", "isSignedIn", "showLeaderboard",
                       "showAchievements", "submitScore", "unlockAchievement"});
        // Supported and signed in from the start, so that Google Play passes boards and scores on
        // at once instead of holding them back for a sign-in.
        goo->reply("isSupported", true);
        goo->reply("isSignedIn", true);
        agc = install(
            AmazonGameCircleService::EXTENSION_ID,
            {"create", "showLeaderboards", "showAchievements", "submitScore", "submitAchievement"});
        lts = install(lootsiebridge::LootsieExtension::EXTENSION_ID,
                      {"initFunctionKey", "showAchievementFunctionKey", "showWebViewFunctionKey"});
        sem = install(SessionMService::EXTENSION_ID,
                      {"create", "startSession", "logAction", "presentActivity"});
        sem->reply("isSupported", true);
    }
    /// The start-up's creation, for the settings present.
    void startUp(bool withLts, bool withSem, bool withGoo, bool withAgc) {
        // The returned pointers are dropped: the tests reach the services only through the
        // composite they registered with. The order of these four steps is the order of
        // registration.
        if (withLts)
            LootsieService::create();
        if (withSem)
            SessionMService::create();
        if (withGoo)
            GooglePlayGameService::create();
        if (withAgc)
            AmazonGameCircleService::create();
    }
    /// The native calls of one extension after the start-up, without its set-up calls.
    static Strings used(const ScriptedExtension& native, size_t from) {
        // The extension records functions for good, so only the entries from the given index on
        // belong to the round being checked. Arguments are left out; only the function names are
        // compared.
        Strings out;
        for (size_t i = from; i < native.calls().size(); ++i)
            out.push_back(native.calls()[i].functionName);
        return out;
    }

    std::shared_ptr<ScriptedExtension> goo, agc, lts, sem;
};

TEST_F(CompositeRoutingTest, EachCallReachesEveryServicePresentAndOnlyThose) {
    settings("goo=word,G1;level_end,G2|agc=achievements,leaderboards|lts=id,k|sem=app");
    // What one full round of the calls below leaves at each extension. Google Play asks isSignedIn
    // before the board and before the score, but not before the achievements. For it and for
    // GameCircle, hiding the board, asking for an achievement and opening the overlay leave no
    // native call.
    const std::map<std::string, Strings> expected = {
        {"goo",
         {"isSignedIn", "showLeaderboard", "isSignedIn", "submitScore", "showAchievements",
          "unlockAchievement"}},
        {"agc", {"showLeaderboards", "submitScore", "showAchievements", "submitAchievement"}},
        {"lts", {"showWebViewFunctionKey", "showAchievementFunctionKey"}},
        {"sem", {"logAction", "getUnclaimedAchievement"}},
    };
    // Goes through all 16 subsets of the four services. The bits stand for lts, sem, goo and agc
    // from the lowest up, so mask 5 creates Lootsie and Google Play and expects two providers.
    for (int mask = 0; mask < 16; ++mask) {
        const bool has[4] = {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
        SCOPED_TRACE("services " + std::to_string(mask));
        // The newest composite is the one that services register with, so a fresh one in each
        // round starts with no providers, and the fixture's own composite stays out of it.
        GameServicesManager own;
        startUp(has[0], has[1], has[2], has[3]);
        EXPECT_EQ(own.providerCount(), size_t(has[0] + has[1] + has[2] + has[3]));
        // Same order as has, because the loop at the end uses one index for both.
        const std::pair<std::string, ScriptedExtension*> natives[] = {
            {"lts", lts.get()}, {"sem", sem.get()}, {"goo", goo.get()}, {"agc", agc.get()}};
        // Taken after startUp, so that the set-up calls and those of earlier rounds are not
        // counted as this round's.
        std::map<std::string, size_t> from;
        for (const auto& [name, native] : natives)
            from[name] = native->calls().size();

        own.displayScoreboard("word");
        own.hideScoreboard();
        own.submitScore("word", 12, "extra");
        own.displayAchievements();
        own.grantAchievement("level_end");
        EXPECT_FALSE(own.hasAchievement("level_end"));
        own.openOverlay();

        for (int i = 0; i < 4; ++i) {
            const auto& [name, native] = natives[i];
            // A service left out must show an empty list, although its extension is installed and
            // its setting is present.
            EXPECT_EQ(used(*native, from[name]), has[i] ? expected.at(name) : Strings{}) << name;
        }
    }
}

TEST_F(CompositeRoutingTest, AStateNoticeReachesTheServicesInTheirOrderOfCreation) {
    settings("agc=achievements|lts=id,k|sem=app");
    // The setting text names agc first, but startUp creates Lootsie, then SessionM, then
    // GameCircle, and it is this order that the notice follows.
    startUp(true, true, false, true);
    ASSERT_EQ(composite.providerCount(), 3u);
    composite.receiveGameState("main_menu");
    EXPECT_TRUE(display.stage()->getChildByName(LootsieService::BUTTON_NAME));
    EXPECT_TRUE(display.stage()->getChildByName(SessionMService::BUTTON_NAME));
    // Both buttons are added to the same stage during one notice, so the lower child index tells
    // which service was told first.
    const auto lootsieAt = display.stage()->getChildIndex(
        display.stage()->getChildByName(LootsieService::BUTTON_NAME).get());
    const auto sessionMAt = display.stage()->getChildIndex(
        display.stage()->getChildByName(SessionMService::BUTTON_NAME).get());
    EXPECT_LT(lootsieAt, sessionMAt) << "Lootsie heard the notice first";
    // Leaving the menu must take both buttons off the stage again.
    composite.receiveGameState("playing");
    EXPECT_FALSE(display.stage()->getChildByName(LootsieService::BUTTON_NAME));
    EXPECT_FALSE(display.stage()->getChildByName(SessionMService::BUTTON_NAME));
}

}  // namespace
}  // namespace qmgamewrapper::gameservices::providers
