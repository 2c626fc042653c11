#pragma once

#include <cstdint>

namespace platform::gpu {

/// How an object's pixels combine with what is below. Auto takes the parent's mode; None
/// replaces; Multiply darkens by the object's colour; Screen lightens; Erase cuts the
/// object's shape out of what is below; Below draws behind what is there.
enum class BlendMode : uint8_t { Auto, Normal, Add, None, Multiply, Screen, Erase, Below };

}  // namespace platform::gpu
