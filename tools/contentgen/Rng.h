#pragma once

#include <cstdint>
#include <random>

namespace contentgen {

/// Seeded random numbers whose sequence is the same on every standard library: the engine is
/// fixed by the standard, and the distributions are our own arithmetic.
class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}

    /// A real number in [0, 1).
    double unit() { return static_cast<double>(engine_()) / 4294967296.0; }
    /// A real number in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    /// A whole number in [0, n); 0 when n is not positive.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(unit() * n); }
    /// True with probability p.
    bool chance(double p) { return unit() < p; }

private:
    std::mt19937 engine_;
};

}  // namespace contentgen
