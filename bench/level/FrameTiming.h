#pragma once

// The frame-timing loop of the game benches: the thread's CPU time of each frame, and the most
// draw calls a frame took.

#include <time.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/RunLoop.h"

namespace bench {

struct FrameTimes {
    double medianMs = 0;
    double p90Ms = 0;
    int drawCalls = 0;
};

inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/// Runs frames frames, each after input(frame), counting input and frame together.
inline FrameTimes timeFrames(platform::runtime::RunLoop& loop, platform::gpu::GpuRuntime& display,
                             int frames, const std::function<void(int)>& input) {
    FrameTimes out;
    std::vector<double> ms;
    for (int f = 0; f < frames; ++f) {
        const double t0 = threadCpuMs();
        input(f);
        loop.runFrames(1);
        ms.push_back(threadCpuMs() - t0);
        out.drawCalls = std::max(out.drawCalls, display.renderer().stats().drawCalls);
    }
    if (ms.empty())
        return out;
    std::sort(ms.begin(), ms.end());
    out.medianMs = ms[ms.size() / 2];
    out.p90Ms = ms[std::min(ms.size() - 1, ms.size() * 9 / 10)];
    return out;
}

}  // namespace bench
