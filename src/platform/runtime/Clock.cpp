/*
 * Reads the system clock once at construction and adds steady-clock elapsed time to it, so a later
 * change to the system clock cannot make the loop's time jump or run backwards.
 */
#include "platform/runtime/Clock.h"

namespace platform::runtime {

RealClock::RealClock()
    : startEpochMs_(std::chrono::duration<double, std::milli>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count()),
      start_(std::chrono::steady_clock::now()) {}

double RealClock::now() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return startEpochMs_ + std::chrono::duration<double, std::milli>(elapsed).count();
}

}  // namespace platform::runtime
