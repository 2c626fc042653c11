/*
 * Pushes pointer events into an Input queue and checks when, in what order and to whom they are
 * delivered. Events wait until deliver runs, either called directly or hooked to the loop's input
 * phase, and a delivery in progress is not extended by what its listeners push or subscribe.
 */
#include "platform/runtime/Input.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace platform::runtime;
using K = PointerEvent::Kind;

TEST(Input, DeliversQueuedEventsInOrderInTheInputPhase) {
    RunLoop loop(std::make_shared<VirtualClock>(0.0));
    Input input;
    auto delivery = input.deliverEachFrame(loop);
    std::vector<K> seen;
    auto h = input.subscribe([&](const PointerEvent& e) { seen.push_back(e.kind); });
    input.push({K::Down, 0, 1, 2, 0});
    input.push({K::Move, 0, 3, 4, 0});
    input.push({K::Wheel, 0, 5, 6, 1});
    EXPECT_TRUE(seen.empty()) << "nothing reaches listeners before the frame";
    loop.runFrames(1);
    EXPECT_EQ(seen, (std::vector<K>{K::Down, K::Move, K::Wheel}));
    EXPECT_EQ(input.queued(), 0u);
    // The pointer position follows the last delivered event, here the wheel at (5, 6).
    EXPECT_EQ(input.pointerX(), 5);
    EXPECT_EQ(input.pointerY(), 6);
}

TEST(Input, ListenersMayComeAndGoDuringDelivery) {
    Input input;
    std::vector<std::string> calls;
    // Declared before the first listener, whose callback cancels one and fills the other; they
    // stay empty until then.
    std::optional<LoopHandle> second, added;
    auto first = input.subscribe([&](const PointerEvent& e) {
        calls.push_back("first");
        if (e.kind == K::Down) {
            second->cancel();
            added = input.subscribe([&](const PointerEvent&) { calls.push_back("added"); });
            input.push({K::Up, 0, 0, 0, 0});
        }
    });
    second = input.subscribe([&](const PointerEvent&) { calls.push_back("second"); });
    input.push({K::Down, 0, 0, 0, 0});
    input.deliver();
    // The removed listener hears nothing more; the new one and the new event wait their turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(input.queued(), 1u);
    calls.clear();
    input.deliver();
    // The queued Up reaches the first listener and the added one. Being no Down, it doesn't
    // subscribe or push again.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Input, HandlesRemoveTheirListenerAndMayOutliveTheQueue) {
    LoopHandle outliving;
    {
        Input input;
        int calls = 0;
        {
            auto h = input.subscribe([&](const PointerEvent&) { ++calls; });
            EXPECT_EQ(input.listeners(), 1u);
        }
        // Leaving the scope destroyed the handle, and that alone unsubscribed the listener.
        EXPECT_EQ(input.listeners(), 0u);
        input.push({});
        input.deliver();
        EXPECT_EQ(calls, 0);
        outliving = input.subscribe([](const PointerEvent&) {});
    }
    // The Input is already destroyed, so the handle must cope without touching it.
    outliving.cancel();
}
