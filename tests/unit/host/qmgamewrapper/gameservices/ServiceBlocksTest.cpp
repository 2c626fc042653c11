/*
 * Calls the start-up functions that make the game services and ad managers, and checks what they
 * leave behind: a switch for the award timer, a provider in the composite, a log line after a
 * failure, or a pair of managers. Settings and scripted extensions have to be in place before such
 * a function runs.
 */
#include "ProviderFixture.h"
#include "host/lootsiebridge/LootsieExtension.h"
#include "host/qmgamewrapper/adservices/IPublisherRewardManager.h"
#include "host/qmgamewrapper/adservices/InterstitialAdManager.h"
#include "host/qmgamewrapper/adservices/vendamix/InterstitialAdManagerVendamix.h"
#include "host/qmgamewrapper/adservices/vendamix/RewardAdManagerVendamix.h"
#include "host/qmgamewrapper/gameservices/providers/SessionMService.h"
#include "host/qmgamewrapper/startup/AdManagerBlock.h"
#include "host/qmgamewrapper/startup/GameServiceBlocks.h"
#include "host/qmgamewrapper/startup/GuardedBlock.h"

namespace qmgamewrapper::startup {
namespace {

using gameservices::ProviderFixture;

/// The start-up's blocks for the game services and the ad managers, as the start-up runs
/// them.
class ServiceBlocksTest : public ProviderFixture {};

TEST_F(ServiceBlocksTest, TheGamesPauseAndResumeStopAndRestartLootsiesAwardTimer) {
    settings("lts=id,k;timer,45000");
    auto shim = install(lootsiebridge::LootsieExtension::EXTENSION_ID,
                        {"initFunctionKey", "showAchievementFunctionKey"});
    auto& host = *QMGameWrapper::appController->gameWrapper;
    // The function returns the timer's switch, and the wrapper keeps it. The pause and resume
    // events below reach the timer through this member alone.
    host.toggleAwardTimer = createLootsieService();
    ASSERT_EQ(composite.providerCount(), 1u);
    loop.runFor(20000);
    host.onGameApiEvent(GameWrapper::CMD_PAUSE_GAME, "", {});
    // With the 20000 ms before the pause this makes 110000, more than two periods of 45000, yet no
    // award may come.
    loop.runFor(90000);
    EXPECT_EQ(shim->callCount("showAchievementFunctionKey"), 0u) << "paused";
    host.onGameApiEvent(GameWrapper::CMD_RESUME_GAME, "", {});
    loop.runFor(44999);
    EXPECT_EQ(shim->callCount("showAchievementFunctionKey"), 0u);
    loop.runFor(1);
    EXPECT_EQ(shim->callCount("showAchievementFunctionKey"), 1u)
        << "a full period after the resume";
}

TEST_F(ServiceBlocksTest, ASessionMThatCannotStartWritesTheBlocksLine) {
    settings("sem=app");
    // With no extension installed the block simply makes no service. Nothing is thrown, so
    // `runGuarded` returns true.
    EXPECT_TRUE(runGuarded("Error creating SessionMService", createSessionMService));
    EXPECT_FALSE(logged("Error creating SessionMService")) << "unsupported is no error";
    auto sdk = install(gameservices::providers::SessionMService::EXTENSION_ID, {});
    sdk->reply("isSupported", true);
    // Now the SDK is supported but its `create` fails. The exception ends in `runGuarded`, which
    // logs the title and returns false, and no provider stays registered.
    sdk->fail("create", "missing");
    EXPECT_FALSE(runGuarded("Error creating SessionMService", createSessionMService));
    EXPECT_TRUE(logged("Error creating SessionMService"));
    EXPECT_EQ(composite.providerCount(), 0u);
}

TEST_F(ServiceBlocksTest, PublisherModeMakesTheConnectorsPairAndOtherwiseTheOwnManager) {
    auto publisher = createAdManagers(true);
    // The casts look at the object really made behind each pointer; a null pointer would fail them
    // too.
    EXPECT_TRUE(std::dynamic_pointer_cast<adservices::vendamix::InterstitialAdManagerVendamix>(
        publisher.interstitial));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<adservices::vendamix::RewardAdManagerVendamix>(publisher.reward));
    auto own = createAdManagers(false);
    EXPECT_TRUE(std::dynamic_pointer_cast<adservices::InterstitialAdManager>(own.interstitial));
}

}  // namespace
}  // namespace qmgamewrapper::startup
