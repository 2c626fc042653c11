#pragma once

#include <cstdint>

namespace platform::gesture {

/// Which way a swipe went, in stage coordinates (y grows downward).
enum class SwipeDirection : uint8_t { Left, Right, Up, Down };

}  // namespace platform::gesture
