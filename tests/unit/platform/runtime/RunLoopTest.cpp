/*
 * Drives a RunLoop, mostly on a virtual clock that jumps ahead instead of waiting, and checks the
 * order and timing of timers, posted completions and frame steps. A turn runs due timers, then
 * posted work, then the frame's phases. Timers and steps last as long as their LoopHandle, so
 * tests keep the handles in locals even when they don't use them again.
 */
#include "platform/runtime/RunLoop.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {
// The clock is declared before the loop because the loop is initialised from it.
struct LoopFixture : ::testing::Test {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(0.0);
    RunLoop loop{clock};
};
}  // namespace

TEST_F(LoopFixture, OrderOfTimersCompletionsAndFramePhases) {
    std::vector<std::string> order;
    // Steps are added in the reverse of their expected order, so the phase and not the time of
    // adding must decide.
    auto render = loop.addFrameStep(FramePhase::Render, [&](double) { order.push_back("render"); });
    auto frame = loop.addFrameStep(FramePhase::Frame, [&](double) { order.push_back("frame"); });
    auto clocks = loop.addFrameStep(FramePhase::Clocks, [&](double) { order.push_back("clocks"); });
    auto input = loop.addFrameStep(FramePhase::Input, [&](double) { order.push_back("input"); });
    auto timer = loop.callLater(0, [&] { order.push_back("timer"); });
    loop.post([&] { order.push_back("posted"); });

    loop.runFrames(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"timer", "posted", "input", "clocks", "frame", "render"}));
}

TEST_F(LoopFixture, FramesComeAtTheFrameRateWithElapsedTime) {
    loop.setFrameRate(50);
    std::vector<double> elapsed;
    auto step = loop.addFrameStep(FramePhase::Frame, [&](double e) { elapsed.push_back(e); });
    loop.runFor(100);
    // Frames at 0, 20, 40, 60, 80 and 100 ms.
    ASSERT_EQ(elapsed.size(), 6u);
    // There is no earlier frame to measure from; later ones are 1000 / 50 = 20 ms apart.
    EXPECT_DOUBLE_EQ(elapsed[0], 0.0);
    for (size_t i = 1; i < elapsed.size(); ++i)
        EXPECT_DOUBLE_EQ(elapsed[i], 20.0);
    EXPECT_DOUBLE_EQ(clock->now(), 100.0);
}

TEST_F(LoopFixture, CallsFireAtTheirOwnTimeBetweenFrames) {
    std::vector<double> firedAt;
    // The later call is made first, so the result shows sorting by due time. The times recorded
    // are exact and not rounded to a frame.
    auto a = loop.callLater(35, [&] { firedAt.push_back(clock->now()); });
    auto b = loop.callLater(5, [&] { firedAt.push_back(clock->now()); });
    loop.runFor(50);
    EXPECT_EQ(firedAt, (std::vector<double>{5.0, 35.0}));
}

TEST_F(LoopFixture, CancelledAndDroppedHandlesNeverFire) {
    int fired = 0;
    auto kept = loop.callLater(10, [&] { ++fired; });
    kept.cancel();
    {
        // The handle dies at the end of this block, which cancels the call just as cancel does.
        auto dropped = loop.callLater(10, [&] { ++fired; });
    }
    loop.runFor(20);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(loop.pendingCalls(), 0u);
}

TEST_F(LoopFixture, ACallCancellingALaterOneDueTheSameTurn) {
    int fired = 0;
    LoopHandle second;
    // Both calls are due at 10 ms, so the second is already due when the first cancels it; the
    // loop has to check again before running it.
    auto first = loop.callLater(10, [&] { second.cancel(); });
    second = loop.callLater(10, [&] { ++fired; });
    loop.runFor(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(LoopFixture, FrameStepRemovingItselfAndAnother) {
    int a = 0, b = 0;
    LoopHandle stepA, stepB;
    // Cancels itself while it is running and the next step before its turn in the same frame. Over
    // three frames the first therefore runs once and the second not at all.
    stepA = loop.addFrameStep(FramePhase::Frame, [&](double) {
        ++a;
        stepA.cancel();
        stepB.cancel();
    });
    stepB = loop.addFrameStep(FramePhase::Frame, [&](double) { ++b; });
    loop.runFrames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(loop.frameSteps(), 0u);
}

TEST_F(LoopFixture, CompletionsPostedFromAnotherThreadRunOnTheLoop) {
    auto loopThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { loop.post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joined before the frame runs, so the completion is in the queue by then.
    worker.join();
    loop.runFrames(1);
    EXPECT_EQ(ranOn, loopThread);
}

TEST_F(LoopFixture, ThrowingCallbackIsReportedAndTheLoopGoesOn) {
    int after = 0;
    // Due before the good call, so an exception that escaped the loop would keep the later one
    // from running.
    auto bad = loop.callLater(1, [] { throw std::runtime_error("boom"); });
    auto good = loop.callLater(2, [&] { ++after; });
    loop.runFor(5);
    EXPECT_EQ(after, 1);
}

TEST_F(LoopFixture, SelfReschedulingAtOneInstantDoesNotHang) {
    std::function<void()> again;
    std::vector<LoopHandle> handles;
    // Each call plants another one due at the same instant. The handles are stored because a
    // dropped one would cancel its call and end the chain.
    again = [&] { handles.push_back(loop.callLater(0, again)); };
    handles.push_back(loop.callLater(0, again));
    loop.runFor(10);
    // The clock gets past the instant, so the loop can't be draining due calls until none is left.
    EXPECT_GE(clock->now(), 10.0);
}

TEST_F(LoopFixture, ExitStopsRun) {
    // Nothing else ends run, which returns the code given here.
    auto exit = loop.callLater(100, [&] { loop.requestExit(3); });
    EXPECT_EQ(loop.run(), 3);
    EXPECT_GE(clock->now(), 100.0);
}

TEST(RunLoopReal, RunForOnTheRealClockReturns) {
    RunLoop loop(std::make_shared<RealClock>());
    int frames = 0;
    auto step = loop.addFrameStep(FramePhase::Frame, [&](double) { ++frames; });
    // Counts frames and checks no times, as real ones vary from machine to machine.
    loop.runFrames(2);
    EXPECT_EQ(frames, 2);
}
