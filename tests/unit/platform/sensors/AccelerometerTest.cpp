/*
 * Feeds made-up readings to the accelerometer and checks when each one is delivered on a virtual
 * clock. Injected readings wait in a queue, and a listening accelerometer hands out one per
 * interval, oldest first. Whether the device is present and whether it is muted are static
 * settings shared by all instances, so the fixture sets them before each test and puts them back
 * afterwards.
 */
#include "platform/sensors/Accelerometer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/RunLoop.h"

using namespace platform::sensors;
using platform::events::Event;
using platform::runtime::RunLoop;
using platform::runtime::VirtualClock;

namespace {
struct AccelerometerFixture : ::testing::Test {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(0.0);
    RunLoop loop{clock};
    // Delivery time and reading X of each update.
    std::vector<std::pair<double, double>> updates;

    // The arguments are supported and muted. Tests start with a working sensor and leave behind a
    // missing, muted one, so no state leaks into other tests.
    void SetUp() override { Accelerometer::setDevice(true, false); }
    void TearDown() override { Accelerometer::setDevice(false, true); }

    platform::events::ListenerHandle watch(Accelerometer& acc) {
        return acc.addEventListener(AccelerometerEvent::UPDATE, [this](Event& e) {
            updates.emplace_back(clock->now(), static_cast<AccelerometerEvent&>(e).accelerationX);
        });
    }
    // Only X varies, which is enough to tell the readings apart.
    static void injectX(std::initializer_list<double> xs) {
        for (double x : xs)
            Accelerometer::inject({x, 0.5, -1.0, 0});
    }
};
}  // namespace

TEST_F(AccelerometerFixture, ReadingsArriveOnePerIntervalInOrder) {
    Accelerometer acc(150);
    auto h = watch(acc);
    Accelerometer::inject({0.1, 0.2, 0.3, 42});
    injectX({0.4, 0.5});
    // Stops 1 ms short of the third delivery, and the next step lands on 450 exactly. The last
    // second shows that an empty queue sends no further updates.
    loop.runFor(449);
    loop.runFor(1);
    loop.runFor(1000);
    EXPECT_EQ(updates,
              (std::vector<std::pair<double, double>>{{150, 0.1}, {300, 0.4}, {450, 0.5}}));
}

TEST_F(AccelerometerFixture, TheReadingCarriesAllAxesAndItsTimestamp) {
    Accelerometer acc(150);
    AccelerometerReading got;
    auto h = acc.addEventListener(AccelerometerEvent::UPDATE, [&](Event& e) {
        auto& u = static_cast<AccelerometerEvent&>(e);
        got = {u.accelerationX, u.accelerationY, u.accelerationZ, u.timestamp};
    });
    Accelerometer::inject({0.1, 0.2, 0.3, 42});
    loop.runFor(150);
    EXPECT_EQ(got.accelerationX, 0.1);
    EXPECT_EQ(got.accelerationY, 0.2);
    EXPECT_EQ(got.accelerationZ, 0.3);
    EXPECT_EQ(got.timestamp, 42);
}

TEST_F(AccelerometerFixture, ANewIntervalCountsFromTheChange) {
    Accelerometer acc(150);
    auto h = watch(acc);
    injectX({1, 2, 3});
    loop.runFor(200);
    // The change comes at 200, so the next reading arrives at 450 and the one after at 700. The
    // old interval would have delivered at 300.
    acc.setRequestedUpdateInterval(250);
    loop.runFor(600);
    EXPECT_EQ(updates, (std::vector<std::pair<double, double>>{{150, 1}, {450, 2}, {700, 3}}));
}

TEST_F(AccelerometerFixture, AMutedOrMissingSensorDeliversNothing) {
    struct Case {
        bool supported;
        bool muted;
    };
    for (auto c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        Accelerometer::setDevice(c.supported, c.muted);
        Accelerometer acc(150);
        auto h = watch(acc);
        // A missing sensor reports itself as muted even when it was set as not muted, as in the
        // third case.
        EXPECT_TRUE(acc.muted());
        EXPECT_EQ(Accelerometer::isSupported(), c.supported);
        injectX({1});
        loop.runFor(1000);
        EXPECT_TRUE(updates.empty());
        // With nothing to deliver, no call may stay scheduled on the loop.
        EXPECT_EQ(loop.pendingCalls(), 0u);
    }
}

TEST_F(AccelerometerFixture, MutingStopsDeliveryAndDropsQueuedReadings) {
    Accelerometer acc(100);
    auto h = watch(acc);
    injectX({1, 2});
    loop.runFor(100);
    // The reading 2 is still queued at this point. Muting discards it, so unmuting later brings no
    // late update.
    Accelerometer::setDevice(true, true);
    loop.runFor(500);
    Accelerometer::setDevice(true, false);
    loop.runFor(500);
    EXPECT_EQ(updates, (std::vector<std::pair<double, double>>{{100, 1}}));
}

TEST_F(AccelerometerFixture, AnAccelerometerDestroyedByItsListenerStopsCleanly) {
    auto acc = std::make_unique<Accelerometer>(100);
    // The listener destroys its accelerometer while the update is being sent and reading 2 is
    // still waiting. The handle lives on until the end of the test, so it must cope with its
    // source being gone.
    auto h = acc->addEventListener(AccelerometerEvent::UPDATE, [&](Event&) { acc.reset(); });
    injectX({1, 2});
    loop.runFor(500);
    EXPECT_EQ(acc, nullptr);
    EXPECT_EQ(loop.pendingCalls(), 0u);
}
