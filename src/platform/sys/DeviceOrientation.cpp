/*
 * Keeps one process-wide record of whether the screen can turn and how it stands; set() changes
 * the orientation only while support is on.
 */
#include "platform/sys/DeviceOrientation.h"

namespace platform::sys {

namespace {

struct State {
    bool supported = false;
    std::string orientation = DeviceOrientation::DEFAULT;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool DeviceOrientation::isSupported() {
    return state().supported;
}

void DeviceOrientation::setSupported(bool supported) {
    // Replacing the whole record also puts the orientation back to the default, so no earlier turn
    // carries over.
    state() = State{supported, DEFAULT};
}

std::string DeviceOrientation::current() {
    return state().orientation;
}

void DeviceOrientation::set(const std::string& orientation) {
    if (state().supported)
        state().orientation = orientation;
}

}  // namespace platform::sys
