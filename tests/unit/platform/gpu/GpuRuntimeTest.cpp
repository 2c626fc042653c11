/*
 * Runs a whole display runtime on a virtual clock and checks what happens in which frame: making
 * the root, advancing time, feeding touches and drawing. The runtime is not handed the loop, yet
 * it adds its steps to it, so the loop must exist before the runtime is made. A test moves on by
 * running frames or milliseconds, and start() and stop() decide whether the runtime's clock and
 * drawing take part. Drawing is judged by the renderer's counts or by the batches a recording
 * backend receives.
 */
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/anim/EnterFrameEvent.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/gpu/touch/WheelEvent.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {
namespace {

struct GpuRuntimeTest : testing::Test {
    std::unique_ptr<GpuRuntime> make() {
        return std::make_unique<GpuRuntime>(
            [this] {
                auto s = std::make_shared<Sprite>();
                s->setName("root");
                // Held weakly, so the test can reach the root without keeping it alive; the count
                // of live objects depends on that.
                made = s;
                return s;
            },
            Rectangle{0, 0, 320, 480}, 320, 480, std::make_unique<NullRenderBackend>());
    }

    std::shared_ptr<runtime::VirtualClock> time = std::make_shared<runtime::VirtualClock>(0.0);
    runtime::RunLoop loop{time};
    std::weak_ptr<Sprite> made;
};

TEST_F(GpuRuntimeTest, MakesTheRootOnTheNextTurnAndReportsIt) {
    auto display = make();
    int reports = 0;
    // Adding the listener after construction is early enough, because the root is not made until
    // the loop runs.
    auto h = display->addEventListener(GpuRuntime::ROOT_CREATED, [&](auto&) { ++reports; });
    EXPECT_EQ(display->root(), nullptr);
    EXPECT_EQ(GpuRuntime::current(), display.get());
    loop.runFrames(2);
    EXPECT_EQ(reports, 1);
    ASSERT_NE(display->root(), nullptr);
    EXPECT_EQ(display->root()->name(), "root");
    EXPECT_EQ(display->root()->stage(), &display->stage());
}

TEST_F(GpuRuntimeTest, ClockRunsOnlyWhileStarted) {
    loop.setFrameRate(50);  // 20 ms frames
    auto display = make();
    int calls = 0;
    display->clock().delayedCall([&] { ++calls; }, 0.15);
    // This second passes before start() and must not count towards the 0.15 s delay.
    loop.runFor(1000);
    EXPECT_EQ(calls, 0);  // not started yet

    display->start();
    // Seven frames make 0.14 s, just short of the delay; the eighth makes 0.16 s and the call
    // runs.
    loop.runFor(140);
    EXPECT_EQ(calls, 0);
    loop.runFor(20);
    EXPECT_EQ(calls, 1);

    auto root = made.lock();
    // 100 ms is half of the 0.2 s tween, so x is 50. The 500 ms while stopped add nothing, and the
    // next 100 ms finish it at 100.
    display->clock().tween(root, 0.2, Easing::LINEAR, {{"x", 100}});
    loop.runFor(100);
    EXPECT_DOUBLE_EQ(root->x(), 50);
    display->stop();
    loop.runFor(500);
    EXPECT_DOUBLE_EQ(root->x(), 50);  // paused with the app
    display->start();
    loop.runFor(100);
    EXPECT_DOUBLE_EQ(root->x(), 100);
}

TEST_F(GpuRuntimeTest, EnterFrameCarriesThePassedTime) {
    loop.setFrameRate(50);
    auto display = make();
    display->start();
    // Gets the root made and the first frame done before listening, so the two recorded times are
    // both plain 20 ms frames.
    loop.runFrames(1);
    std::vector<double> passed;
    auto h = display->stage().addEventListener(DisplayObject::ENTER_FRAME, [&](auto& e) {
        passed.push_back(static_cast<EnterFrameEvent&>(e).passedTime);
    });
    loop.runFrames(2);
    EXPECT_EQ(passed, (std::vector<double>{0.02, 0.02}));
}

TEST_F(GpuRuntimeTest, DrawsOnlyChangedFramesAndNothingWhileStopped) {
    auto display = make();
    display->start();
    loop.runFrames(3);
    // A reference, so the checks further down read the counts as they are by then.
    const auto& stats = display->renderer().stats();
    EXPECT_EQ(stats.framesDrawn, 1u);  // the root came before the first frame
    EXPECT_EQ(stats.framesSkipped, 2u);
    EXPECT_FALSE(loop.frameDrawn()) << "an unchanged frame is not presented";
    made.lock()->addChild(std::make_shared<Quad>(5, 5));
    loop.runFrames(1);
    EXPECT_EQ(stats.framesDrawn, 2u);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_TRUE(loop.frameDrawn());
    display->stop();
    // The change falls in stopped frames, which draw nothing; the first frame after start() brings
    // the count to 3.
    made.lock()->setX(4);
    loop.runFrames(3);
    EXPECT_EQ(stats.framesDrawn, 2u);
    display->start();
    loop.runFrames(1);
    EXPECT_EQ(stats.framesDrawn, 3u);
}

TEST_F(GpuRuntimeTest, GoingAwayRemovesItsStepsAndItsTree) {
    // Both counts are taken before the runtime exists, so that its end can be shown to give back
    // what it added.
    size_t steps = loop.frameSteps();
    int before = DisplayObject::liveCount();
    {
        auto display = make();
        display->start();
        loop.runFrames(2);
        EXPECT_EQ(loop.frameSteps(), steps + 3);
    }
    EXPECT_EQ(loop.frameSteps(), steps);
    EXPECT_EQ(DisplayObject::liveCount(), before);
    EXPECT_EQ(GpuRuntime::current(), nullptr);
    // One more frame shows that no step left in the loop still reaches for the runtime that is
    // gone.
    loop.runFrames(1);
}

TEST_F(GpuRuntimeTest, FactoryWithoutAnObjectIsLogged) {
    runtime::LogCapture log;
    // The factory runs inside the loop and not in the constructor, so its null result is logged
    // there; the root stays null and the frame goes on.
    GpuRuntime display([] { return nullptr; }, {0, 0, 10, 10}, 10, 10,
                       std::make_unique<NullRenderBackend>());
    loop.runFrames(1);
    EXPECT_EQ(display.root(), nullptr);
    EXPECT_TRUE(log.contains("root factory"));
}

}  // namespace
}  // namespace platform::gpu

namespace platform::gpu {
namespace {

/// The process's pointer queue feeds the stage by itself.
TEST_F(GpuRuntimeTest, ThePointerQueueReachesTheStage) {
    auto& input = runtime::Input::instance();
    // Input is shared by the whole process and may already have listeners, so the end of the test
    // compares with this number and not with 0.
    size_t listenersBefore = input.listeners();
    auto display = make();
    auto delivery = input.deliverEachFrame(loop);
    loop.runFrames(1);
    auto target = std::make_shared<Quad>(50, 50);
    target->setX(100);
    target->setY(100);
    display->stage().addChild(target);
    std::vector<std::string> heard;
    auto h = target->addEventListener(TouchEvent::TOUCH, [&](events::Event& e) {
        // Writes a touch as "id@x,y", so "1@110,110" is touch 1 at that point.
        for (const Touch& t : static_cast<TouchEvent&>(e).touches())
            heard.push_back(std::to_string(t.id) + "@" + std::to_string(int(t.global.x)) + "," +
                            std::to_string(int(t.global.y)));
    });
    auto w = target->addEventListener(WheelEvent::WHEEL,
                                      [&](events::Event&) { heard.push_back("wheel"); });
    using Kind = runtime::PointerEvent::Kind;
    // push() just queues; the target hears of it when the loop runs a frame. The point is inside
    // the target, which covers 100 to 150 both ways.
    input.push({Kind::Down, 1, 110, 110, 0});
    loop.runFrames(1);
    input.push({Kind::Wheel, 0, 110, 110, 1});
    // The cancel carries id 0 and no useful place, yet the target hears touch 1 at (110, 110): it
    // ends the open touch where that was last seen.
    input.push({Kind::Cancel, 0, 0, 0, 0});
    loop.runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"1@110,110", "wheel", "1@110,110"}));
    EXPECT_TRUE(display->stage().touchProcessor().touches().empty()) << "cancelled";

    display.reset();
    input.push({Kind::Down, 1, 110, 110, 0});
    loop.runFrames(1);
    EXPECT_EQ(input.listeners(), listenersBefore) << "a runtime that is gone hears nothing";
}

TEST(GpuRuntimeOnDemandTest, FramesBatchButDrawOnlyWhenAReaderAsks) {
    runtime::RunLoop loop{std::make_shared<runtime::VirtualClock>(0.0)};
    loop.setDrawOnDemand(true);
    auto backend = std::make_unique<RecordingBackend>();
    // Moving the unique_ptr into the runtime does not move the backend itself, so this reference
    // stays good as long as the display lives.
    RecordingBackend& recorded = *backend;
    auto root = std::make_shared<Sprite>();
    GpuRuntime display([root] { return root; }, Rectangle{0, 0, 320, 480}, 320, 480,
                       std::move(backend));
    display.start();
    // Gets the root made and the first frames out of the way; the batches are cleared below so
    // that what is recorded later comes from the quad.
    loop.runFrames(2);
    auto quad = std::make_shared<Quad>(5, 5);
    root->addChild(quad);
    recorded.batches.clear();

    loop.runFrames(3);
    EXPECT_TRUE(recorded.batches.empty()) << "frames nobody reads put nothing on screen";
    // The count comes from preparing the batches, which goes on in each frame, while the backend
    // is handed nothing until someone asks.
    EXPECT_EQ(display.renderer().stats().drawCalls, 1) << "but they still batch the stage";
    EXPECT_FALSE(loop.frameDrawn()) << "so there is nothing to present";

    // Changed after the last frame, so the old batches still have x at 0. drawNow() must batch
    // again to show 40, without counting a frame or moving the time.
    quad->setX(40);
    const uint64_t frames = loop.frameCount();
    const double now = loop.now();
    loop.drawNow();
    ASSERT_EQ(recorded.batches.size(), 1u);
    EXPECT_FLOAT_EQ(recorded.batches[0].vertices[0].x, 40) << "the picture of now";
    EXPECT_TRUE(loop.frameDrawn());
    EXPECT_EQ(loop.frameCount(), frames) << "drawing for a reader is no frame";
    EXPECT_EQ(loop.now(), now);

    display.stop();
    recorded.batches.clear();
    loop.drawNow();
    EXPECT_EQ(recorded.batches.size(), 1u) << "a paused display is drawn for a reader too";
}

}  // namespace
}  // namespace platform::gpu
