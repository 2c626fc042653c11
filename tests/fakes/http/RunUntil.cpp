/*
 * Both functions drive a run loop until a condition holds or time is up; the first measures time
 * by the loop's clock, the second by the steady clock.
 */
#include "fakes/http/RunUntil.h"

#include <chrono>
#include <thread>

namespace fakes::http {

bool runUntil(platform::runtime::RunLoop& loop, const std::function<bool()>& done, double maxMs) {
    double end = loop.now() + maxMs;
    while (!done() && loop.now() < end)
        loop.runFor(5.0);
    // Asked once more, so a condition met in the last step counts.
    return done();
}

bool runTurnsUntil(platform::runtime::RunLoop& loop, const std::function<bool()>& done,
                   double maxRealMs) {
    auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(maxRealMs);
    while (!done() && std::chrono::steady_clock::now() < end) {
        loop.runTurn();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace fakes::http
