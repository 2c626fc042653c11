#pragma once

#include <cstdint>

namespace platform::sys {

/// Random numbers from the system's cryptographic source, for ids that must not be guessed
/// or repeated across devices (never seeded, unlike runtime::Random).
class SecureRandom {
public:
    /// A number from 0 up to but not including 1, with 53 random bits.
    static double next();
    static uint64_t nextBits();
};

}  // namespace platform::sys
