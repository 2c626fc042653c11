/*
 * Finds a raw identifier for the device and hashes raw identifiers into a fixed form. The sources
 * are tried from the hardware address to the kept file to a new random id, and just the random id
 * is written to storage. getUniqueID returns the raw value; hashing it is left to the caller.
 */
#include "host/wrappertools/UniqueID.h"

#include <charconv>
#include <cstdio>

#include "host/wrappertools/Adler.h"
#include "host/wrappertools/CRC32.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/sys/NetworkInterfaces.h"
#include "platform/sys/SecureRandom.h"

namespace wrappertools {

namespace {

// Changing this address abandons the ids already kept, so a device that relies on one would get a
// new id.
constexpr const char* kFileAddress = "app-storage:/.uniqid";
// Ids kept by earlier versions are used only when they hold more than this.
constexpr size_t kShortestKeptId = 2;

std::string hex8(uint32_t n) {
    // Eight digits and the closing null: a 32-bit number never needs more than eight hex digits.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", n);
    return text;
}

std::string firstHardwareAddress() {
    for (const auto& nic : platform::sys::NetworkInterfaces::list()) {
        if (nic.active && !nic.hasParent && !nic.loopback && !nic.hardwareAddress.empty())
            return nic.hardwareAddress;
    }
    return {};
}

}  // namespace

std::string UniqueID::getUniqueID() {
    if (auto address = firstHardwareAddress(); !address.empty())
        return address;
    using platform::storage::Files;
    if (Files::exists(kFileAddress)) {
        auto kept = Files::readText(kFileAddress);
        // A kept text of one or two characters counts as unusable and is replaced below; three are
        // enough.
        if (kept && kept->size() > kShortestKeptId)
            return *kept;
    }
    std::string id = newRandomID();
    // If the write fails the new id is still returned, but a later call cannot read it back.
    if (!Files::write(kFileAddress, id))
        platform::runtime::Log::debug("UniqueID: the new device id could not be kept");
    return id;
}

std::string UniqueID::newRandomID() {
    std::string id;
    // The length is tested before each whole piece is added, so the id can end up longer than the
    // minimum: 120 characters plus a piece of 16 give 136.
    while (id.size() < MIN_LENGTH) {
        double n = platform::sys::SecureRandom::next() * 4294967296.0;
        char text[32];
        // Fixed format keeps exponents out of the text. 1234.5 is written as "1234.5" and becomes
        // "1234-5".
        auto end = std::to_chars(text, text + sizeof text, n, std::chars_format::fixed).ptr;
        std::string piece(text, end);
        for (char& c : piece) {
            if (c == '.')
                c = '-';
        }
        id += piece;
    }
    return id;
}

std::string UniqueID::hash(const std::string& rawId) {
    CRC32 crc;
    crc.writeString(rawId);
    // The raw id "a" gives "E8B7BE43-00620062".
    return hex8(crc.getValue()) + "-" + hex8(Adler::stringChecksum(rawId));
}

}  // namespace wrappertools
