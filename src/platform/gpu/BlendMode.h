#pragma once

#include <cstdint>

namespace platform::gpu {

/// How an object's pixels combine with what is below. Auto takes the parent's mode.
enum class BlendMode : uint8_t { Auto, Normal, Add, None };

}  // namespace platform::gpu
