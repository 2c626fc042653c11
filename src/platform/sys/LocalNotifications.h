#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/runtime/RunLoop.h"
#include "platform/value/Value.h"

namespace platform::sys {

/// A notification the device shows at a given time, even when the app is not running.
struct LocalNotification {
    int32_t id = 0;
    /// When it is due, in milliseconds since the epoch (the run loop's clock).
    double fireDate = 0;
    std::string title;
    std::string body;
    /// The label of the action button.
    std::string actionLabel;
    /// Extra data handed back with the notification.
    value::Value actionData;
};

/// Schedules local notifications by id. The desktop keeps a record of what is scheduled
/// (tests read it) and, when one falls due while the app runs, dispatches
/// NOTIFICATION_RECEIVED with a record of its id, title, body, actionLabel and actionData.
class LocalNotifications : public events::EventDispatcher {
public:
    static constexpr const char* NOTIFICATION_RECEIVED = "notificationReceived";
    /// The app was brought to the front from one of its notifications (never on the desktop),
    /// with the same record.
    static constexpr const char* RESUMED_FROM_NOTIFICATION = "resumedFromNotification";

    LocalNotifications() = default;
    ~LocalNotifications() override = default;

    /// Whether the device can show local notifications. The desktop cannot: it answers false
    /// unless a test describes a device that can. A made object keeps its record either way.
    static bool isSupported();
    /// Describes the device (tests of a device without notifications).
    static void setSupported(bool supported);

    /// Schedules a notification, replacing one of the same id. A due time that is not a
    /// number is refused with a log line.
    void schedule(LocalNotification notification);
    void cancel(int32_t id);
    void cancelAll();

    /// The notifications waiting, by due time then id.
    std::vector<LocalNotification> scheduled() const;

private:
    struct Pending {
        LocalNotification notification;
        runtime::LoopHandle due;
    };
    void fire(int32_t id);

    std::map<int32_t, Pending> pending_;
};

}  // namespace platform::sys
