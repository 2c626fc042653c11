#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::sys {

/// One network interface of the device.
struct NetworkInterface {
    std::string name;
    /// The hardware (MAC) address as upper-case hex pairs joined by "-"; empty when it has none.
    std::string hardwareAddress;
    /// Up and running.
    bool active = false;
    /// It sits on another interface (a VLAN, a macvlan, a tunnel over a link).
    bool hasParent = false;
    bool loopback = false;
};

/// The device's network interfaces, in the order the system lists them.
class NetworkInterfaces {
public:
    static std::vector<NetworkInterface> list();
    /// Replaces the system's list (tests); an empty function restores it.
    static void setSource(std::function<std::vector<NetworkInterface>()> source);
};

}  // namespace platform::sys
