#pragma once

#include <cstdint>

namespace hidden_objects::utils {

/// A seeded pseudo-random generator (Park and Miller's minimal standard): the same seed
/// gives the same numbers on every device. Each draw takes exactly one step.
class Rndm {
public:
    explicit Rndm(uint32_t seed = 1);

    /// The next value, strictly between 0 and 1.
    double random();
    /// value * (max - min) + min; floating(max) draws from 0 to max.
    double floating(double min, double max);
    double floating(double max) { return floating(0, max); }
    /// The floor of floating(min, max): min up to max - 1.
    int32_t integer(double min, double max);
    int32_t integer(double max) { return integer(0, max); }
    /// 1 when the next value is below chance, else 0.
    int32_t bit(double chance = 0.5);
    bool boolean(double chance = 0.5);
    /// +1 when the next value is below chance, else -1.
    int32_t sign(double chance = 0.5);

    uint32_t seed() const { return seed_; }
    /// Starts the sequence again from a new seed.
    void setSeed(uint32_t seed);
    uint32_t currentSeed() const { return state_; }

private:
    uint32_t seed_;
    uint32_t state_;
};

}  // namespace hidden_objects::utils
