#pragma once

#include <cstdint>

namespace hidden_objects::utils {

/// The runtime's conversions of a real to a 32-bit integer: truncation toward zero, NaN and
/// infinities give 0, values out of range wrap modulo 2^32.
int32_t toInt32(double d);
uint32_t toUint32(double d);

}  // namespace hidden_objects::utils
