#pragma once

#include <deque>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/Timer.h"
#include "platform/sensors/AccelerometerEvent.h"

namespace platform::sensors {

/// The device's accelerometer. While the device has one and it is not muted, each requested
/// interval delivers the next reading as an AccelerometerEvent::UPDATE on the run loop. The
/// desktop has none and counts as muted; tests and scenarios describe a device with
/// setDevice and feed it readings with inject. An unmuted accelerometer needs a run loop.
class Accelerometer : public events::EventDispatcher {
public:
    explicit Accelerometer(double requestedIntervalMs = kDefaultIntervalMs);
    ~Accelerometer() override;

    static constexpr double kDefaultIntervalMs = 100;

    /// Whether the device has an accelerometer.
    static bool isSupported();
    /// Whether readings are withheld (no sensor, or the user switched it off).
    bool muted() const;

    double requestedUpdateInterval() const { return intervalMs_; }
    /// A new interval takes effect from now; below one millisecond counts as one.
    void setRequestedUpdateInterval(double ms);

    /// Describes the device: whether it has a sensor and whether it is muted. Accelerometers
    /// that exist follow at once.
    static void setDevice(bool supported, bool muted);
    /// Queues a reading for every accelerometer that exists and is not muted; each delivers
    /// its queued readings in order, one per interval.
    static void inject(const AccelerometerReading& reading);

private:
    void follow();
    void deliverNext();

    double intervalMs_;
    runtime::Timer timer_;
    events::ListenerHandle tick_;
    std::deque<AccelerometerReading> queued_;
};

}  // namespace platform::sensors
