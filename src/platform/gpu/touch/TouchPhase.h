#pragma once

#include <cstdint>

namespace platform::gpu {

/// The phase of a touch. A finger begins, moves and ends; a touch that did not change in an
/// event is stationary; a mouse pointer over the stage with no button down hovers.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Hover };

}  // namespace platform::gpu
