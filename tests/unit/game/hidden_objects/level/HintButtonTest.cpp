/*
 * Checks the hint button's press callback, its timed cool-down with the progress bar, and its
 * sparkle particles. The fixture puts one button on the stage and counts accepted presses; tests
 * trigger it directly, without touches, and move the virtual clock to see the state change.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/hidden_objects/ui/level/HintButton.h"

namespace hidden_objects::ui::level {
namespace {

struct HintButtonTest : testing_support::LevelFixture {
    HintButtonTest() {
        auto& sparkles = Config::getInstance().menuParticle;
        sparkles.maxParticles = 20;
        sparkles.lifespan = 1;
        sparkles.startSize = 8;
        button = std::make_shared<HintButton>(
            108, 48, "Hint!", 38, [this] { ++presses; }, true);
        root().addChild(button);
    }
    int presses = 0;
    std::shared_ptr<HintButton> button;
};

TEST_F(HintButtonTest, APressCoolsDownForExactly199Ticks) {
    button->onButtonTriggered();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button->coolingDown());
    loop.runFor(1000);
    button->onButtonTriggered();
    EXPECT_EQ(presses, 1);
    // Takes off the 1000 ms already run, so the clock stands exactly 198 ticks after the press:
    // the bar is full but the button is still blocked. One more tick ends the cool-down and sets
    // the bar back to 0.01.
    loop.runFor(198 * HintButton::TICK_MS - 1000);
    EXPECT_TRUE(button->coolingDown());
    EXPECT_NEAR(button->barScale(), 1, 1e-12);
    loop.runFor(HintButton::TICK_MS);
    EXPECT_FALSE(button->coolingDown());
    EXPECT_DOUBLE_EQ(button->barScale(), 0.01);
    button->onButtonTriggered();
    EXPECT_EQ(presses, 2);
}

TEST_F(HintButtonTest, WithoutDelayReenableThereIsNoCoolDown) {
    button->delayReenable = false;
    button->onButtonTriggered();
    button->onButtonTriggered();
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(button->coolingDown());
}

TEST_F(HintButtonTest, APressDuringASparkleClearsIt) {
    button->sparkle();
    runSeconds(0.5);
    EXPECT_TRUE(button->particlesAnimating());
    EXPECT_GT(button->numParticles(), 0u);
    button->onButtonTriggered();
    EXPECT_FALSE(button->particlesAnimating());
    EXPECT_EQ(button->numParticles(), 0u);
}

TEST_F(HintButtonTest, LeavingTheStageStopsTheTimerAndDisableIsForGood) {
    button->onButtonTriggered();
    button->removeFromParent();
    loop.runFor(10000);
    // Still cooling down after ten seconds off the stage: the cool-down is frozen, not finished,
    // and no call is left waiting in the loop.
    EXPECT_TRUE(button->coolingDown());
    EXPECT_EQ(loop.pendingCalls(), 0u);
    root().addChild(button);
    button->disable();
    button->onButtonTriggered();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace hidden_objects::ui::level
