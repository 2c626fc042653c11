/*
 * Checks the event type the bridge dispatches and the table that turns container message names
 * into event types. An unmapped name gives nullopt, which keeps it apart from an event with an
 * empty name.
 */
#include "game/dazavirov/events/QMGameEvent.h"

#include <gtest/gtest.h>

#include "game/dazavirov/BridgeNames.h"
#include "platform/events/EventDispatcher.h"

namespace dazavirov::events {
namespace {

// The constructor arguments are set to true because a clone that fell back to defaults would
// otherwise go unnoticed. The platform is assigned after construction and is not carried over.
TEST(QMGameEvent, CloneKeepsTypeAndFlagsButNotThePlatform) {
    QMGameEvent event(QMGameEvent::GAME_PAUSING, true, true);
    event.platform = "android";
    auto copy = event.clone();
    EXPECT_EQ(copy->type(), "qmwGamePausing");
    EXPECT_TRUE(copy->bubbles());
    EXPECT_TRUE(copy->cancelable());
    EXPECT_EQ(copy->platform, "");
}

TEST(QMGameEvent, TextFormNamesTheClassAndItsFields) {
    QMGameEvent event(QMGameEvent::REWARD_VIDEO_FAIL);
    // The event was never dispatched, yet its text already shows phase 2.
    EXPECT_EQ(event.toString(),
              "[QMGameEvent type=\"rewardVideoFail\" bubbles=false cancelable=false "
              "eventPhase=2]");
}

TEST(BridgeNames, ContainerMessagesBecomeGameEvents) {
    // Only the first message is renamed on its way in; the others keep their name as event type.
    // The renaming works in one direction, so "qmwSetPlatform" is among the unmapped names below.
    const std::pair<const char*, const char*> mapped[] = {
        {"qmSetPlatform", "qmwSetPlatform"},
        {"qmwGamePausing", "qmwGamePausing"},
        {"qmwGameResumed", "qmwGameResumed"},
        {"qmUserPressedBackButton", "qmUserPressedBackButton"},
        {"qmwMoreGamesShowing", "qmwMoreGamesShowing"},
        {"qmwMoreGamesDismissed", "qmwMoreGamesDismissed"},
        {"qmwGameQuitting", "qmwGameQuitting"},
        {"rewardVideoComplete", "rewardVideoComplete"},
        {"rewardVideoFail", "rewardVideoFail"},
        {"rewardVideoDismissed", "rewardVideoDismissed"},
        {"qmProfileChanged", "qmProfileChanged"},
    };
    for (const auto& [message, event] : mapped)
        EXPECT_EQ(BridgeNames::gameEventFor(message), event) << message;

    // The host sends these too, yet the game maps them to nothing; nor does the handshake's
    // own event ever travel as a message.
    for (const char* unmapped :
         {"qmScoreSubmitSuccess", "qmScoreSubmitFailed", "interstitialDismissed",
          "interstitialFailed", "qmwContainerReady", "qmwSetPlatform", ""})
        EXPECT_EQ(BridgeNames::gameEventFor(unmapped), std::nullopt) << unmapped;
}

}  // namespace
}  // namespace dazavirov::events
