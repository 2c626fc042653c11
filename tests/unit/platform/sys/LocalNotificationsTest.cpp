/*
 * Drives local notifications on a virtual clock, so due times pass without real waiting. A
 * scheduled notification sits in a list ordered by due time and as a pending call on the run loop;
 * when the loop reaches its time it leaves the list and arrives as an event, whose data the
 * fixture collects. Cancelling, replacing or destroying the owner must remove the pending call as
 * well as the entry.
 */
#include "platform/sys/LocalNotifications.h"

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/value/Json.h"

using namespace platform::sys;
using platform::events::Event;
using platform::runtime::LogCapture;
using platform::runtime::RunLoop;
using platform::runtime::VirtualClock;
using platform::value::Value;

namespace {
struct NotificationsFixture : ::testing::Test {
    // The order of the members matters: the loop needs the clock, and the listener fills the
    // vector declared before it. Destruction runs the other way, so the handle goes first and the
    // notifications go before the loop.
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(0.0);
    RunLoop loop{clock};
    LocalNotifications notifications;
    std::vector<Value> received;
    platform::events::ListenerHandle handle =
        notifications.addEventListener(LocalNotifications::NOTIFICATION_RECEIVED,
                                       [this](Event& e) { received.push_back(e.data()); });

    // The tests schedule while the clock reads 0, so ms is both the time from now and the time on
    // the clock. The data carries one field, enough to see it delivered.
    static LocalNotification at(int32_t id, double ms, std::string title = "Come back!") {
        Value data = Value::record();
        data.set("coins", 50);
        return {id, ms, std::move(title), "Hey, you should come play some more.", "Play now", data};
    }
    std::vector<int32_t> scheduledIds() const {
        std::vector<int32_t> ids;
        for (const auto& n : notifications.scheduled())
            ids.push_back(n.id);
        return ids;
    }
};
}  // namespace

TEST_F(NotificationsFixture, ScheduledNotificationsAreRecordedByDueTime) {
    notifications.schedule(at(100, 30000));
    notifications.schedule(at(7, 5000));
    // The one scheduled last comes first, because 5000 is before 30000.
    EXPECT_EQ(scheduledIds(), (std::vector<int32_t>{7, 100}));
    EXPECT_EQ(notifications.scheduled()[1].title, "Come back!");
    EXPECT_EQ(notifications.scheduled()[1].actionData["coins"], Value(50));
}

TEST_F(NotificationsFixture, TheSameIdReplacesTheEarlierOne) {
    notifications.schedule(at(100, 30000, "first"));
    notifications.schedule(at(100, 60000, "second"));
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    // Runs past the first due time, 30000, up to the second. If the replaced call were still
    // pending, two events would arrive.
    loop.runFor(60000);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["title"], Value("second"));
}

TEST_F(NotificationsFixture, ADueNotificationIsReceivedOnceWithItsData) {
    notifications.schedule(at(100, 30000));
    // Stops one millisecond short, then takes that last step: delivery falls exactly on 30000,
    // neither before nor after.
    loop.runFor(29999);
    EXPECT_TRUE(received.empty());
    loop.runFor(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(platform::value::writeJson(received[0]),
              R"({"actionData":{"coins":50},"actionLabel":"Play now","body":"Hey, you should )"
              R"(come play some more.","id":100,"title":"Come back!"})");
    EXPECT_TRUE(notifications.scheduled().empty());
    // Delivery is a single event; nothing is scheduled again.
    loop.runFor(100000);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(NotificationsFixture, CancelledNotificationsNeverArrive) {
    notifications.schedule(at(1, 1000));
    notifications.schedule(at(2, 2000));
    notifications.schedule(at(3, 3000));
    notifications.cancel(2);
    // An unknown id is ignored and leaves the others alone.
    notifications.cancel(99);
    EXPECT_EQ(scheduledIds(), (std::vector<int32_t>{1, 3}));
    notifications.cancelAll();
    loop.runFor(5000);
    EXPECT_TRUE(received.empty());
    // An empty event list could also mean calls that fire and do nothing, so the loop itself must
    // hold none.
    EXPECT_EQ(loop.pendingCalls(), 0u);
}

TEST_F(NotificationsFixture, ADueTimeThatIsNoNumberIsRefused) {
    LogCapture log;
    // NaN compares false with every number, so it has no place in a list ordered by time.
    notifications.schedule(at(5, std::nan("")));
    EXPECT_TRUE(notifications.scheduled().empty());
    EXPECT_TRUE(log.contains("refused notification 5"));
}

TEST(LocalNotificationsOwner, PendingNotificationsGoWithTheirOwner) {
    RunLoop loop(std::make_shared<VirtualClock>(0.0));
    {
        // It is handed no loop, yet its call is counted on the one above, so a loop must exist
        // before anything is scheduled.
        LocalNotifications notifications;
        notifications.schedule({1, 1000, "t", "b", "a", {}});
        EXPECT_EQ(loop.pendingCalls(), 1u);
    }
    EXPECT_EQ(loop.pendingCalls(), 0u);
    // Runs past the due time of 1000 after the owner is gone; a call left behind would reach a
    // destroyed object.
    loop.runFor(2000);
}
