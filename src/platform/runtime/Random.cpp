/*
 * Draws every number through next, which asks the replacement source if one is set and otherwise a
 * single engine, seeded from the random device on first use.
 */
#include "platform/runtime/Random.h"

#include <cmath>

namespace platform::runtime {

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(std::random_device{}());
    return e;
}
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double Random::next() {
    if (source()) {
        // The negated comparison below also catches NaN, which becomes 0.
        double r = source()();
        // A scripted source may hand back anything; keep the contract of [0, 1).
        if (!(r >= 0.0) || r >= 1.0)
            return 0.0;
        return r;
    }
    return std::generate_canonical<double, 53>(engine());
}

int32_t Random::nextInt(int32_t n) {
    if (n <= 0)
        return 0;
    // With n = 6, a draw of 0.5 gives 3.
    auto i = static_cast<int32_t>(std::floor(next() * n));
    return std::clamp(i, 0, n - 1);
}

void Random::seed(uint64_t s) {
    // A replacement source, while set, does not see this seed.
    engine().seed(s);
}

void Random::setSource(std::function<double()> s) {
    source() = std::move(s);
}

}  // namespace platform::runtime
