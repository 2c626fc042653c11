#pragma once

#include "platform/events/Event.h"

namespace platform::sensors {

/// One accelerometer reading: acceleration along the device's axes in g, and when it was
/// taken in milliseconds.
struct AccelerometerReading {
    double accelerationX = 0;
    double accelerationY = 0;
    double accelerationZ = 0;
    double timestamp = 0;
};

/// The "update" event of an accelerometer, carrying one reading.
class AccelerometerEvent : public events::Event {
public:
    static constexpr const char* UPDATE = "update";

    explicit AccelerometerEvent(const AccelerometerReading& reading)
        : Event(UPDATE),
          accelerationX(reading.accelerationX),
          accelerationY(reading.accelerationY),
          accelerationZ(reading.accelerationZ),
          timestamp(reading.timestamp) {}

    double accelerationX;
    double accelerationY;
    double accelerationZ;
    double timestamp;
};

}  // namespace platform::sensors
