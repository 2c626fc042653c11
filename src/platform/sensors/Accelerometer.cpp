/*
 * Passes injected readings through one queue per accelerometer, which that instance's timer
 * empties into update events, one per tick. The device state and the list of live instances are
 * shared by the whole process. setDevice changes the state and makes each instance start or stop
 * its timer to match.
 */
#include "platform/sensors/Accelerometer.h"

#include <algorithm>
#include <vector>

namespace platform::sensors {

namespace {

struct Device {
    bool supported = false;
    bool muted = true;
};

Device& device() {
    static Device d;
    return d;
}

// Every accelerometer that exists, so that the device's readings reach each of them.
std::vector<Accelerometer*>& live() {
    static std::vector<Accelerometer*> all;
    return all;
}

constexpr double kMinIntervalMs = 1.0;

}  // namespace

Accelerometer::Accelerometer(double requestedIntervalMs)
    : intervalMs_(std::max(kMinIntervalMs, requestedIntervalMs)), timer_(intervalMs_) {
    tick_ =
        timer_.addEventListener(runtime::Timer::TIMER, [this](events::Event&) { deliverNext(); });
    live().push_back(this);
    follow();
}

Accelerometer::~Accelerometer() {
    auto& all = live();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool Accelerometer::isSupported() {
    return device().supported;
}

bool Accelerometer::muted() const {
    // A missing sensor counts as muted whatever the flag says, so setDevice(false, false) still
    // withholds readings.
    return !device().supported || device().muted;
}

void Accelerometer::setRequestedUpdateInterval(double ms) {
    intervalMs_ = std::max(kMinIntervalMs, ms);
    timer_.setDelay(intervalMs_);
}

void Accelerometer::setDevice(bool supported, bool muted) {
    device() = {supported, muted};
    for (auto* accelerometer : live())
        accelerometer->follow();
}

void Accelerometer::inject(const AccelerometerReading& reading) {
    for (auto* accelerometer : live()) {
        if (!accelerometer->muted())
            accelerometer->queued_.push_back(reading);
    }
}

void Accelerometer::follow() {
    if (muted()) {
        timer_.stop();
        // Readings left from before the mute are dropped, so unmuting does not deliver old ones.
        queued_.clear();
    } else {
        timer_.start();
    }
}

void Accelerometer::deliverNext() {
    if (queued_.empty())
        return;
    AccelerometerEvent event(queued_.front());
    // The event holds its own copy, so a listener may mute the device, which clears this queue.
    queued_.pop_front();
    dispatchEvent(event);
}

}  // namespace platform::sensors
