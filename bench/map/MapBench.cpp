// The campaign map of the shipped 200-level campaign, built by the game itself on the null
// backend at 480 x 800 and 1080 x 1920. Prints the time from the page switch to the map's
// first frame (the first open and the median of the later ones), the draw calls of a frame,
// and the CPU milliseconds of a frame while a finger pans and two fingers zoom (median and
// 90th percentile of the thread's CPU time), against the goals.
//
//   map_bench [frames] [app folder]      (600 frames; the build's application folder)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "FrameTiming.h"
#include "game/hidden_objects/screens/map/Map.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Log.h"

namespace {

using hidden_objects::screens::map::Map;
using platform::gpu::TouchPhase;

constexpr int kGoalDrawCalls = 12;
constexpr double kGoalCpuMs = 2;
constexpr double kGoalOpenMs = 300;
constexpr int kOpens = 5;

struct Figures {
    double firstOpenMs = 0;
    double medianOpenMs = 0;
    int drawCalls = 0;
    double medianMs = 0;
    double p90Ms = 0;
};

Map* map(bench::BenchGame& game) {
    return game.root() ? dynamic_cast<Map*>(game.root()->currentScreen.get()) : nullptr;
}

double openOnce(bench::BenchGame& game) {
    using Clock = std::chrono::steady_clock;
    game.root()->loadPageByID("mainMenu");
    game.loop.runFrames(3);
    const auto start = Clock::now();
    game.root()->loadPageByID("map");
    game.loop.runFrames(1);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// One frame's input: a finger drags to and fro; every fourth second two fingers pinch.
void gesture(platform::gpu::Stage& stage, int f, double w, double h) {
    const int phase = f % 240;
    const double cx = w / 2, cy = h / 3;
    if (phase < 180) {
        const double x = cx + 100 * ((phase / 45) % 2 ? 1 : -1) * ((phase % 45) / 45.0);
        if (phase % 45 == 0)
            stage.handleTouch(1, TouchPhase::Began, cx, cy);
        else if (phase % 45 == 44)
            stage.handleTouch(1, TouchPhase::Ended, x, cy + phase % 7);
        else
            stage.handleTouch(1, TouchPhase::Moved, x, cy + phase % 7);
        return;
    }
    const double spread = 80 + (phase < 210 ? -(phase - 180) : (phase - 210)) * 2;
    if (phase == 180) {
        stage.handleTouch(1, TouchPhase::Began, cx - 80, cy);
        stage.handleTouch(2, TouchPhase::Began, cx + 80, cy);
    } else if (phase == 239) {
        stage.handleTouch(1, TouchPhase::Ended, cx - 80, cy);
        stage.handleTouch(2, TouchPhase::Ended, cx + spread, cy);
    } else {
        stage.handleTouch(2, TouchPhase::Moved, cx + spread, cy);
    }
}

bool measure(int width, int height, int frames, const std::string& appDir, Figures& out) {
    bench::BenchGame game(width, height, appDir, "map_bench_" + std::to_string(width));
    auto* display = platform::gpu::GpuRuntime::current();
    if (!game.root() || !display)
        return false;
    std::vector<double> opens;
    for (int i = 0; i < kOpens; ++i)
        opens.push_back(openOnce(game));
    if (!map(game))
        return false;
    out.firstOpenMs = opens[0];
    std::sort(opens.begin() + 1, opens.end());
    out.medianOpenMs = opens[1 + (opens.size() - 1) / 2];
    game.loop.runFor(3000);  // the background is in and the token rests
    auto times = bench::timeFrames(game.loop, *display, frames,
                                   [&](int f) { gesture(display->stage(), f, width, height); });
    out.drawCalls = times.drawCalls;
    out.medianMs = times.medianMs;
    out.p90Ms = times.p90Ms;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    const std::string appDir = argc > 2 ? argv[2] : HO_BENCH_APP_DIR;
    platform::runtime::Log::setSink([](platform::runtime::LogKind, const std::string&) {});
    std::printf("%-11s %13s %14s %11s %14s %9s\n", "size", "first open ms", "median open ms",
                "draw calls", "CPU ms median", "p90");
    bool met = true;
    for (auto [w, h] : {std::pair{480, 800}, std::pair{1080, 1920}}) {
        Figures f;
        if (!measure(w, h, frames, appDir, f)) {
            std::fprintf(stderr, "%dx%d: the map did not open\n", w, h);
            return 1;
        }
        std::printf("%4dx%-6d %13.1f %14.1f %11d %14.3f %9.3f\n", w, h, f.firstOpenMs,
                    f.medianOpenMs, f.drawCalls, f.medianMs, f.p90Ms);
        met = met && f.drawCalls <= kGoalDrawCalls && f.p90Ms <= kGoalCpuMs &&
              std::max(f.firstOpenMs, f.medianOpenMs) <= kGoalOpenMs;
    }
    std::printf("goals (at most %d draw calls and %.1f CPU ms a frame, %.0f ms to open): %s\n",
                kGoalDrawCalls, kGoalCpuMs, kGoalOpenMs, met ? "met" : "not met");
    return 0;
}
