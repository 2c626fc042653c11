/*
 * Lists network interfaces, from a replacement function when one is set and otherwise from the
 * system. systemList() walks what getifaddrs() reports, keeps the link-layer entries and reads
 * /sys/class/net to see which interfaces are stacked. The replacement is process-wide and is
 * called afresh for each list.
 */
#include "platform/sys/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace platform::sys {

namespace {

std::function<std::vector<NetworkInterface>()>& source() {
    static std::function<std::vector<NetworkInterface>()> fn;
    return fn;
}

// Bytes 0x0A, 0x1B and 0xFF give "0A-1B-FF"; a count of zero gives an empty text.
std::string hexPairs(const unsigned char* bytes, int count) {
    std::string text;
    char pair[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        if (i > 0)
            text += '-';
        text += pair;
    }
    return text;
}

long readNumber(const std::string& file) {
    std::ifstream in(file);
    long n = -1;
    in >> n;
    // A missing file, or one that does not start with a number, gives -1, which stackedOnAnother()
    // takes as unknown and so as not stacked.
    return in ? n : -1;
}

// Linux tells an interface stacked on another by its link index differing from its own.
bool stackedOnAnother(const std::string& name) {
    std::string folder = "/sys/class/net/" + name + "/";
    long index = readNumber(folder + "ifindex");
    long link = readNumber(folder + "iflink");
    return index >= 0 && link >= 0 && index != link;
}

std::vector<NetworkInterface> systemList() {
    std::vector<NetworkInterface> found;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0)
        return found;
    for (ifaddrs* a = all; a; a = a->ifa_next) {
        // An interface has an entry for each of its addresses, IPv4 and IPv6 included; only the
        // AF_PACKET one carries the hardware address. The address pointer may be null, so it is
        // tested first.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        NetworkInterface nic;
        nic.name = a->ifa_name;
        // Cut to the size of the array, so that a longer stated length cannot lead the reads past
        // its end.
        int length = std::min<int>(link->sll_halen, sizeof link->sll_addr);
        bool allZero = std::all_of(link->sll_addr, link->sll_addr + length,
                                   [](unsigned char b) { return b == 0; });
        // all_of() is also true over no bytes, so a zero length leaves the address empty just as
        // all zeros do.
        if (!allZero)
            nic.hardwareAddress = hexPairs(link->sll_addr, length);
        nic.active = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        nic.loopback = a->ifa_flags & IFF_LOOPBACK;
        nic.hasParent = stackedOnAnother(nic.name);
        found.push_back(std::move(nic));
    }
    freeifaddrs(all);
    return found;
}

}  // namespace

std::vector<NetworkInterface> NetworkInterfaces::list() {
    return source() ? source()() : systemList();
}

void NetworkInterfaces::setSource(std::function<std::vector<NetworkInterface>()> fn) {
    source() = std::move(fn);
}

}  // namespace platform::sys
