#include "game/hidden_objects/utils/Rndm.h"

#include <cmath>

namespace hidden_objects::utils {

namespace {
constexpr uint64_t kMultiplier = 16807;
constexpr uint64_t kModulus = 2147483647;
// Keeps every value above 0, so a zero state still draws the smallest value.
constexpr double kOffset = 2.33e-10;
}  // namespace

Rndm::Rndm(uint32_t seed) : seed_(seed), state_(seed) {}

double Rndm::random() {
    state_ = uint32_t((uint64_t(state_) * kMultiplier) % kModulus);
    return double(state_) / double(kModulus) + kOffset;
}

double Rndm::floating(double min, double max) {
    // The order of the operations is part of the sequence: other orders round differently.
    return random() * (max - min) + min;
}

int32_t Rndm::integer(double min, double max) {
    return int32_t(std::floor(floating(min, max)));
}

int32_t Rndm::bit(double chance) {
    return random() < chance ? 1 : 0;
}

bool Rndm::boolean(double chance) {
    return random() < chance;
}

int32_t Rndm::sign(double chance) {
    return random() < chance ? 1 : -1;
}

void Rndm::setSeed(uint32_t seed) {
    seed_ = seed;
    state_ = seed;
}

}  // namespace hidden_objects::utils
