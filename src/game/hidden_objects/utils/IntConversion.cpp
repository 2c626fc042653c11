/*
 * Wraps a real into 32 bits through the unsigned form: -1 becomes 4294967295, which the signed
 * reading turns back into -1.
 */
#include "game/hidden_objects/utils/IntConversion.h"

#include <cmath>

namespace hidden_objects::utils {

namespace {
constexpr double kTwo32 = 4294967296.0;
}

int32_t toInt32(double d) {
    return static_cast<int32_t>(toUint32(d));
}

uint32_t toUint32(double d) {
    if (!std::isfinite(d))
        return 0;
    double t = std::fmod(std::trunc(d), kTwo32);
    if (t < 0)
        t += kTwo32;
    return static_cast<uint32_t>(t);
}

}  // namespace hidden_objects::utils
