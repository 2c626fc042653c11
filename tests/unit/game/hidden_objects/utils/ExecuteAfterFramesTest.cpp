/*
 * Checks that executeAfterFrames runs its callback once, on frame numTimes + 1 after the call, and
 * then removes its frame step from the loop. One RunLoop on a virtual clock serves all cases, so
 * frames are counted from each case's own start.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/utils/executeAfterFrames.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/RunLoop.h"

using namespace hidden_objects::utils;
using platform::runtime::RunLoop;
using platform::runtime::VirtualClock;

TEST(ExecuteAfterFrames, RunsOnceOnTheFrameNumberedAfterTheCall) {
    RunLoop loop(std::make_shared<VirtualClock>());
    const size_t stepsBefore = loop.frameSteps();
    // A negative count behaves like 0: -4 runs on frame 1, just as 0 does.
    struct {
        int numTimes;
        int runsOnFrame;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {-4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numTimes);
        int calls = 0;
        uint64_t ranOn = 0;
        const uint64_t start = loop.frameCount();
        executeAfterFrames([&] { ++calls, ranOn = loop.frameCount() - start; }, c.numTimes);
        // Five frames go past the latest expected one, 3, so a second run would show up in calls.
        loop.runFrames(5);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ranOn, uint64_t(c.runsOnFrame));
        EXPECT_EQ(loop.frameSteps(), stepsBefore);
    }
}
