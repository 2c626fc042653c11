/*
 * Plays scripted drags, pinches and swipes against a display with one pad and checks what the
 * gesture recognisers report. The runner pushes pointer events into the process-wide Input, the
 * loop delivers them frame by frame, the display passes them to the pad, and the recogniser on the
 * pad raises gesture events that the test adds up or collects. Since the clock is virtual, a
 * gesture takes no real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gesture/GestureEvent.h"
#include "platform/gesture/SwipeRecogniser.h"
#include "platform/gesture/TransformRecogniser.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/ScenarioRunner.h"

namespace platform::runtime {
namespace {

using gesture::GestureEvent;

// A GPU display of 400 x 400 holding one 400 x 400 pad, fed by the process's pointer queue
// as a real run is: scripted gestures reach recognisers through the same path as fingers.
struct ScenarioGestureTest : ::testing::Test {
    ScenarioGestureTest() {
        loop.runFrames(1);
        display.stage().addChild(pad);
    }

    ScenarioResult play(const std::string& script) {
        std::string error;
        auto s = Scenario::parse(script, &error);
        // A script that does not parse becomes a failed result with the parser's message, so tests
        // report both kinds of failure through r.message.
        if (!s)
            return {false, 1, error};
        return runner.run(*s, "test.txt");
    }

    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(0.0);
    RunLoop loop{clock};
    // Must be the same Input that the runner below is given, or the scripted events would stay in
    // the queue. The handle ends with the fixture, which unhooks the shared Input from this test's
    // loop.
    LoopHandle delivery = Input::instance().deliverEachFrame(loop);
    gpu::GpuRuntime display{[] { return std::make_shared<gpu::Sprite>(); },
                            {0, 0, 400, 400},
                            400,
                            400,
                            std::make_unique<gpu::NullRenderBackend>()};
    std::shared_ptr<gpu::Quad> pad = std::make_shared<gpu::Quad>(400, 400);
    ScenarioRunner runner{loop, Input::instance()};
};

TEST_F(ScenarioGestureTest, DragMovesOneFingerTheWholeWay) {
    auto pan = gesture::TransformRecogniser::create(pad);
    double dx = 0, dy = 0;
    int ends = 0;
    auto changed = pan->on(GestureEvent::CHANGED, [&](const GestureEvent& e) {
        // Offsets are steps since the previous event, so they are summed: 250 - 100 = 150 across
        // and 140 - 100 = 40 down. One finger cannot scale, hence the 1.
        dx += e.offsetX;
        dy += e.offsetY;
        EXPECT_DOUBLE_EQ(e.scale, 1);
    });
    auto ended = pan->on(GestureEvent::ENDED, [&](const GestureEvent&) { ++ends; });
    auto r = play("drag 100 100 250 140 200\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NEAR(dx, 150, 1e-9);
    EXPECT_NEAR(dy, 40, 1e-9);
    EXPECT_EQ(ends, 1);
}

TEST_F(ScenarioGestureTest, PinchSpreadsTwoFingersByItsScale) {
    auto pinch = gesture::TransformRecogniser::create(pad);
    double scale = 1, dx = 0;
    auto changed = pinch->on(GestureEvent::CHANGED, [&](const GestureEvent& e) {
        // Scale is relative to the previous event too, so the factors are multiplied and their
        // product must be the 2.5 of the script. Both fingers move evenly about (200, 200), so the
        // offsets cancel out.
        scale *= e.scale;
        dx += e.offsetX;
    });
    auto r = play("pinch 200 200 2.5 300\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NEAR(scale, 2.5, 1e-9);
    EXPECT_NEAR(dx, 0, 1e-9) << "the centre stays";
}

TEST_F(ScenarioGestureTest, SwipeIsRecognisedInItsDirection) {
    auto swipe = gesture::SwipeRecogniser::create(pad);
    std::vector<gesture::SwipeDirection> seen;
    auto h = swipe->on(GestureEvent::RECOGNIZED, [&](const GestureEvent& e) {
        if (e.direction)
            seen.push_back(*e.direction);
    });
    // Both swipes stay on the pad: the first runs from x 300 to 180, the second from y 100 to 220.
    // The wait sets them apart in time, and the list must hold one entry for each.
    auto r = play("swipe 300 200 left 120 100\nwait 500\nswipe 200 100 down 120 100\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(seen, (std::vector<gesture::SwipeDirection>{gesture::SwipeDirection::Left,
                                                          gesture::SwipeDirection::Down}));
}

}  // namespace
}  // namespace platform::runtime
