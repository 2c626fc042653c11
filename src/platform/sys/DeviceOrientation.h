#pragma once

#include <string>

namespace platform::sys {

/// The device's screen orientation, on devices that can turn their screen. The desktop
/// cannot: it reports no support, and tests describe a device that can.
class DeviceOrientation {
public:
    /// "default", "rotatedLeft", "rotatedRight" or "upsideDown".
    static constexpr const char* DEFAULT = "default";

    static bool isSupported();
    static void setSupported(bool supported);

    /// The orientation now ("default" where it cannot change).
    static std::string current();
    /// Turns the screen; ignored where it cannot turn.
    static void set(const std::string& orientation);
};

}  // namespace platform::sys
