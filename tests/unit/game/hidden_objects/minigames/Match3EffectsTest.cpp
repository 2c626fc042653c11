/*
 * Checks the match-3 countdown bar and the chequered board behind the pieces. The timer is put on
 * the display's clock through a clock group, so simulated seconds move it and purging the group
 * takes it off again. The background is static and is checked right after it is built.
 */
#include <gtest/gtest.h>

#include "../level/LevelFixture.h"
#include "game/hidden_objects/minigames/match3/Match3CheckeredBackground.h"
#include "game/hidden_objects/minigames/match3/Match3Timer.h"
#include "platform/gpu/anim/ClockGroup.h"

namespace hidden_objects::minigames::match3 {
namespace {

struct Match3EffectsTest : testing_support::LevelFixture {
    // Built on the display's own clock, so what the group adds can be looked up there.
    platform::gpu::ClockGroup group{display->clock()};
};

TEST_F(Match3EffectsTest, TheTimerHurriesOnceBelowTenSecondsAndEndsOnceAtZero) {
    int hurries = 0;
    int dones = 0;
    auto timer = std::make_shared<Match3Timer>(
        336, 24, [&] { ++dones; }, [&] { ++hurries; });
    root().addChild(timer);
    timer->startCountdown(group);
    // Half of the countdown: 60 seconds less 30 leaves 30.
    runSeconds(30);
    EXPECT_NEAR(timer->timeLeft(), 30, 0.05);
    // The bar's right end lies at half the width.
    auto bounds = timer->getBounds(&root());
    EXPECT_NEAR(bounds.x + bounds.width, 168 + 2, 10);
    // 50.5 seconds have now passed and 9.5 are left, so the hurry callback has fired and the end
    // callback has not.
    runSeconds(20.5);
    EXPECT_EQ(hurries, 1);
    EXPECT_EQ(dones, 0);
    // At 62.5 seconds the countdown is over. Neither callback may repeat, and the timer must have
    // left the clock by itself.
    runSeconds(12);
    EXPECT_EQ(hurries, 1);
    EXPECT_EQ(dones, 1);
    EXPECT_FALSE(display->clock().contains(timer.get()));
}

TEST_F(Match3EffectsTest, TheTimerLeavesTheClockWithItsGroup) {
    auto timer = std::make_shared<Match3Timer>(336, 24, nullptr, nullptr);
    timer->startCountdown(group);
    EXPECT_TRUE(display->clock().contains(timer.get()));
    group.purge();
    EXPECT_FALSE(display->clock().contains(timer.get()));
}

TEST_F(Match3EffectsTest, TheChequeredSquaresAlternateFromTheTopLeft) {
    // 70 / 7 gives squares of 10, so the last of the 49 starts at 6 × 10 = 60. Child 7 opens the
    // second line of seven and has the opposite shade to child 0.
    Match3CheckeredBackground bg(70, 70, 7, 7);
    ASSERT_EQ(bg.numChildren(), 49);
    EXPECT_DOUBLE_EQ(bg.getChildAt(0)->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(bg.getChildAt(1)->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(bg.getChildAt(7)->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(bg.getChildAt(8)->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(bg.getChildAt(48)->x(), 60);
}

}  // namespace
}  // namespace hidden_objects::minigames::match3
