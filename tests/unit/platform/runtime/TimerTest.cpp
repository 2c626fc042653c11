/*
 * Runs timers on a virtual clock that starts at zero, so each tick can be compared with an exact
 * time in milliseconds. The fixture logs the time of each tick and counts the completions. The
 * tests then start, stop, change or destroy a timer between stretches of runFor, and also from
 * inside its own callback.
 */
#include "platform/runtime/Timer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace platform::runtime;
using platform::events::Event;

namespace {
struct TimerFixture : ::testing::Test {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(0.0);
    RunLoop loop{clock};
    std::vector<double> ticks;
    int completes = 0;

    void watch(Timer& t) {
        t.addEventListener(Timer::TIMER, [this](Event&) { ticks.push_back(clock->now()); });
        t.addEventListener(Timer::TIMER_COMPLETE, [this](Event&) { ++completes; });
    }
};
}  // namespace

TEST_F(TimerFixture, RepeatsThenCompletesOnce) {
    Timer t(100, 3);
    watch(t);
    t.start();
    loop.runFor(1000);
    EXPECT_EQ(ticks, (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
}

TEST_F(TimerFixture, CountIsKeptAcrossStopAndStartAndClearedByReset) {
    Timer t(100, 3);
    watch(t);
    t.start();
    // One tick has come at 100 when the timer stops at 150. It starts again at 650 and waits a
    // full delay, so the 50 ms already spent are lost: the ticks come at 750 and 850. The count
    // goes on from 1, so these two complete the three.
    loop.runFor(150);
    t.stop();
    loop.runFor(500);
    EXPECT_EQ(t.currentCount(), 1);
    t.start();
    loop.runFor(1000);
    EXPECT_EQ(ticks, (std::vector<double>{100, 750, 850}));
    EXPECT_EQ(completes, 1);
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
}

TEST_F(TimerFixture, DelayChangedWhileRunningCountsFromTheChange) {
    Timer t(100);
    watch(t);
    t.start();
    loop.runFor(150);
    // The change at 150 drops the tick due at 200 and counts 20 ms from now, giving 170 and 190.
    t.setDelay(20);
    loop.runFor(50);
    EXPECT_EQ(ticks, (std::vector<double>{100, 170, 190}));
}

TEST_F(TimerFixture, RepeatCountLoweredBelowTicksDoneCompletes) {
    Timer t(10);
    watch(t);
    t.start();
    loop.runFor(35);
    // Three ticks are done by 35 ms, already more than the new limit, so the timer completes
    // within this call and not at a next tick.
    t.setRepeatCount(2);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(completes, 1);
}

TEST_F(TimerFixture, StopOrDestroyFromInsideTheCallback) {
    Timer t(10);
    t.addEventListener(Timer::TIMER, [&](Event&) { t.stop(); });
    // Added after the stopping listener, so this one shows that a tick already being sent still
    // reaches the remaining listeners.
    watch(t);
    t.start();
    loop.runFor(100);
    EXPECT_EQ(ticks.size(), 1u);

    auto owned = std::make_unique<Timer>(10, 1);
    int fired = 0;
    owned->addEventListener(Timer::TIMER, [&](Event&) {
        ++fired;
        // The timer dies in the middle of its last tick, when completion would come next, so it
        // must not touch its own members after the listeners return.
        owned.reset();
    });
    owned->start();
    loop.runFor(100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(loop.pendingCalls(), 0u);
}

TEST_F(TimerFixture, DestroyedTimerLeavesNothingScheduled) {
    {
        Timer t(10);
        t.start();
    }
    EXPECT_EQ(loop.pendingCalls(), 0u);
}
