// Earning coins from the unlock panel's not-enough view, with the host's rewarded videos.
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "game/dazavirov/events/QMGameEvent.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"

namespace hidden_objects {
namespace {

using dazavirov::events::QMGameEvent;
using overlays::unlock::TokensGenericUnlock;
using testing_support::GameStateFixture;
using ui::buttons::MenuButton;

// Starts each case hosted, with a balance of 0 and 50 coins for a video, so the price given to
// open decides whether one video is enough. The root is made after the host is connected.
struct UnlockEarningTest : GameStateFixture {
    void SetUp() override {
        connectHost();
        makeRoot();
        auto& config = Config::getInstance();
        config.videoAwardCost = 50;
        config.ad_useAdVideoButtons = true;
        Root::setNumTokens(0);
    }
    std::shared_ptr<TokensGenericUnlock> open(int32_t price) {
        auto panel = std::make_shared<TokensGenericUnlock>(
            TokensGenericUnlock::UNLOCK_PLAY_MODES, [] {}, "Unlock play mode", "", price);
        root->addChild(panel);
        // Gives the panel 1500 ms to open before a case reads or presses its buttons.
        loop.runFor(1500);
        return panel;
    }
    // Looks the button up afresh on every call, so a case sees the one that is in the view at that
    // moment. The cast throws if the child is of another type.
    MenuButton& earn(TokensGenericUnlock& panel) {
        return dynamic_cast<MenuButton&>(*panel.view()->getChildByName("Earn"));
    }
    // Sends the trigger event straight to the inner button, so no touch has to be simulated.
    static void press(MenuButton& button) {
        button.skinned().dispatchEventWith(platform::gpu::ui::SkinnedButton::TRIGGERED);
    }
    // Counts by name because hostCalls also holds other calls, such as the availability queries.
    int requests() const {
        int n = 0;
        for (const auto& call : hostCalls)
            n += call.name == "requestRewardedVideo";
        return n;
    }
};

// In every order the completion comes first and pays 50, and what follows must not pay again or
// take the coins back. With a price of 100 the panel stays in its not-enough view, and Earn,
// disabled during the video, becomes usable again.
TEST_F(UnlockEarningTest, TheCompletionPaysOnceWhateverFollowsIt) {
    const std::vector<std::vector<std::string>> orders = {
        {QMGameEvent::REWARD_VIDEO_COMPLETE},
        {QMGameEvent::REWARD_VIDEO_COMPLETE, QMGameEvent::REWARD_VIDEO_DISMISSED},
        {QMGameEvent::REWARD_VIDEO_COMPLETE, QMGameEvent::REWARD_VIDEO_FAIL},
        {QMGameEvent::REWARD_VIDEO_COMPLETE, QMGameEvent::REWARD_VIDEO_COMPLETE},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.size());
        Root::setNumTokens(0);
        auto panel = open(100);
        ASSERT_TRUE(earn(*panel).enabled());
        press(earn(*panel));
        EXPECT_FALSE(earn(*panel).enabled()) << "while the video plays";
        for (const auto& message : order)
            hostSays(message);
        loop.runFor(5000);
        EXPECT_EQ(Root::numTokens(), 50);
        EXPECT_FALSE(panel->showsBuyView()) << "50 coins do not reach 100";
        EXPECT_TRUE(earn(*panel).enabled()) << "can earn again";
        panel->removeFromParent(true);
    }
}

// The price equals one award, so a single paid video is enough to reach the buy view. The first
// request ends with the failure, which is why the completion after it leaves the balance at 0. A
// second press starts a new request, and its completion brings the 50 coins.
TEST_F(UnlockEarningTest, AFailureOrDismissalWithoutCompletionPaysNothingAndEarnWorksAgain) {
    for (const char* message :
         {QMGameEvent::REWARD_VIDEO_FAIL, QMGameEvent::REWARD_VIDEO_DISMISSED}) {
        SCOPED_TRACE(message);
        Root::setNumTokens(0);
        auto panel = open(50);
        press(earn(*panel));
        hostSays(message);
        hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
        loop.runFor(3000);
        EXPECT_EQ(Root::numTokens(), 0) << "a late completion belongs to no request";
        ASSERT_TRUE(earn(*panel).enabled());
        press(earn(*panel));
        hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
        loop.runFor(5000);
        EXPECT_EQ(Root::numTokens(), 50);
        EXPECT_TRUE(panel->showsBuyView()) << "the balance now covers the price";
        panel->removeFromParent(true);
    }
}

// With a price of 500 the 50 earned coins cannot lead on to the buy view. Closing 100 ms after the
// completion falls within the count-up, so the panel must still have its parent 5 seconds later.
// The attempt is nevertheless recorded as "cancel", and no second video is requested.
TEST_F(UnlockEarningTest, TheBackKeyIsRefusedWhileEarnedCoinsCountUp) {
    auto panel = open(500);
    press(earn(*panel));
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    loop.runFor(100);
    panel->close();
    loop.runFor(5000);
    EXPECT_NE(panel->parent(), nullptr);
    EXPECT_EQ(TokensGenericUnlock::lastUserAction, "cancel");
    EXPECT_EQ(requests(), 1);
}

TEST_F(UnlockEarningTest, WithoutAVideoEarnIsOfferedDisabled) {
    // Set before the panel opens, so that it is built with no video on offer.
    hostHasVideo = false;
    auto panel = open(100);
    EXPECT_FALSE(earn(*panel).enabled());
}

}  // namespace
}  // namespace hidden_objects
