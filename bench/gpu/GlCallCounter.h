#pragma once

#include <cstdint>

/// GL calls made and bytes handed to the GL since the program started.
struct GlCounts {
    uint64_t calls = 0;
    uint64_t bytes = 0;
};

GlCounts glCounts();
