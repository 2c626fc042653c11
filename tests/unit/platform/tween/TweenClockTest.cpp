/*
 * Checks how the shared tween clock moves time on: by the frames of a run loop, by hand through
 * advance(), and across pauses, app deactivation and the end of a loop. The fixture tests read the
 * sprite's fields back, so each expected value follows from the frames or milliseconds given. The
 * last test builds its own loops, since it needs one to end while a tween is live.
 */
#include "platform/tween/TweenClock.h"

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/runtime/Application.h"
#include "platform/tween/Tween.h"

using namespace platform::tween;
using platform::runtime::Application;
using tween_test::TweenFixture;

TEST_F(TweenFixture, FrameTweensCountFramesAndSecondsTweensCountTime) {
    auto seconds = std::make_shared<tween_test::Sprite>();
    TweenVars frames{.useFrames = true, .ease = Ease::linear};
    Tween::to(TweenTarget::of(sprite), 28, {TweenProperty::field(sprite->x, 100)}, frames);
    Tween::to(TweenTarget::of(seconds), 1, {TweenProperty::field(seconds->x, 100)},
              TweenVars{.ease = Ease::linear});
    // 14 of 28 frames is half way, so x is 50 whatever the frame rate; 14 more complete it.
    loop.runFrames(14);
    EXPECT_NEAR(sprite->x, 50, 1e-9);
    // 14 frames at 60 fps span 13 intervals (the first frame starts the clock).
    EXPECT_NEAR(seconds->x, 100 * 13 / 60.0, 1e-6);
    loop.setFrameRate(30);
    loop.runFrames(14);
    EXPECT_EQ(sprite->x, 100);
    // The frame already due comes at the old rate; the 13 after it at the new one.
    EXPECT_NEAR(seconds->x, 100 * (14 / 60.0 + 13 / 30.0), 1e-6);
}

TEST_F(TweenFixture, PauseAllHoldsEveryTweenAndAppDeactivationDoesNot) {
    Tween::to(TweenTarget::of(sprite), 10, {TweenProperty::field(sprite->x, 10)},
              TweenVars{.useFrames = true, .ease = Ease::linear});
    Application::instance().setActive(false);
    loop.runFrames(2);
    Application::instance().setActive(true);
    EXPECT_NEAR(sprite->x, 2, 1e-9);
    tweens().pauseAll();
    // These five frames are not made up later: one frame after the resume x is 3, not 8.
    loop.runFrames(5);
    EXPECT_NEAR(sprite->x, 2, 1e-9);
    tweens().resumeAll();
    loop.runFrames(1);
    EXPECT_NEAR(sprite->x, 3, 1e-9);
}

TEST_F(TweenFixture, AdvanceDrivesTheClockByHand) {
    Tween::to(TweenTarget::of(sprite), 0.5, {TweenProperty::field(sprite->x, 10)},
              TweenVars{.ease = Ease::linear});
    // No loop frame runs here; 250 ms of the 0.5 s is half way, giving 5.
    tweens().advance(250);
    EXPECT_NEAR(sprite->x, 5, 1e-9);
    tweens().advance(250);
    EXPECT_EQ(sprite->x, 10);
    EXPECT_EQ(tweens().size(), 0u);
}

TEST(TweenClockLoops, TweensOfALoopThatEndedAreDroppedWithoutACall) {
    auto sprite = std::make_shared<tween_test::Sprite>();
    int calls = 0;
    {
        platform::runtime::RunLoop first(std::make_shared<platform::runtime::VirtualClock>(0.0));
        Tween::to(TweenTarget::owned(sprite.get()), 10, {TweenProperty::field(sprite->x, 10)},
                  TweenVars{.useFrames = true, .onUpdate = [&] { ++calls; }});
        first.runFrames(1);
    }
    // The new loop exists before the size is read, and its five frames leave calls at the 1 made
    // under the first loop.
    platform::runtime::RunLoop second(std::make_shared<platform::runtime::VirtualClock>(0.0));
    EXPECT_EQ(TweenClock::shared().size(), 0u);
    second.runFrames(5);
    EXPECT_EQ(calls, 1);
}
