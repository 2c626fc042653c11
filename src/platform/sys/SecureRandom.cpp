/*
 * Draws 64 bits from the system's random source and, for next(), scales them to a fraction.
 */
#include "platform/sys/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace platform::sys {

uint64_t SecureRandom::nextBits() {
    uint64_t bits = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&bits);
    size_t filled = 0;
    // getrandom() may return fewer bytes than asked or be interrupted by a signal, so filling goes
    // on from where it stopped.
    while (filled < sizeof bits) {
        ssize_t n = getrandom(bytes + filled, sizeof bits - filled, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Without the system's source there is no safe fallback to offer.
        if (n <= 0)
            throw std::runtime_error("the system's random source is unavailable");
        filled += static_cast<size_t>(n);
    }
    return bits;
}

double SecureRandom::next() {
    // The shift leaves 53 bits, which a double holds exactly; the largest, 2^53 - 1, still scales
    // to just below 1.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

}  // namespace platform::sys
