#pragma once

#include <cstdint>

namespace platform::gpu {

/// What the last drawn frame cost, and how many frames were drawn or skipped.
struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
    int quads = 0;
    uint64_t framesDrawn = 0;
    uint64_t framesSkipped = 0;
};

}  // namespace platform::gpu
