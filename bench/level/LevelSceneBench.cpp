// A full level scene of the demo pack (background, the scene's items, the foreground, the
// target panel with nine cells, the hint button and the countdown bar), built by the game
// itself on the null backend at 480 x 800 (1x textures) and 1080 x 1920 (2x textures).
// Prints the draw calls of a frame and the CPU milliseconds of a frame of zoom and pan
// (median and 90th percentile of the thread's CPU time), against the goals.
//
//   level_scene_bench [frames] [app folder]      (600 frames; the build's application folder)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "FrameTiming.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace {

using namespace hidden_objects;

constexpr int kGoalDrawCalls = 8;
constexpr double kGoalCpuMs = 2;

struct Figures {
    int drawCalls = -1;
    int items = 0;
    int factor = 0;
    double medianMs = 0;
    double p90Ms = 0;
};

bool measure(int width, int height, const char* mode, int frames, const std::string& appDir,
             Figures& out) {
    bench::BenchGame game(width, height, appDir, "level_scene_bench_" + std::to_string(width));
    if (!game.root())
        return false;
    // The texture factor follows the screen: 1x at 480 wide, 2x at 1080.
    Config::getInstance().resolution = "all";
    platform::runtime::Random::seed(15);
    game.openLevel(0, Root::DIFFICULTY_NORMAL, mode);
    auto* display = platform::gpu::GpuRuntime::current();
    if (!game.waitForPlay() || !display)
        return false;
    auto* level = game.level();
    out.items = int(level->sceneItems_arr.size());
    out.factor = level->textureScaleFactor;
    out.drawCalls = display->renderer().stats().drawCalls;
    auto& zoom = *level->zoomAndPanWrapper;
    auto times = bench::timeFrames(game.loop, *display, frames, [&](int f) {
        const int phase = f % 120;
        zoom.panAndZoom({width / 2.0, height / 3.0}, phase < 60 ? 1.01 : 1 / 1.01,
                        phase % 2 ? 3 : -3, phase % 3 ? 2 : -2);
    });
    out.drawCalls = std::max(out.drawCalls, times.drawCalls);
    out.medianMs = times.medianMs;
    out.p90Ms = times.p90Ms;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    const std::string appDir = argc > 2 ? argv[2] : HO_BENCH_APP_DIR;
    platform::runtime::Log::setSink([](platform::runtime::LogKind, const std::string&) {});
    std::printf("%-11s %6s %-8s %6s %11s %10s %14s %11s\n", "size", "factor", "targets", "items",
                "draw calls", "(goal)", "CPU ms median", "p90");
    bool met = true;
    for (auto [w, h] : {std::pair{480, 800}, std::pair{1080, 1920}}) {
        // Pictures share the scene's atlas; words are pictures of their own.
        for (const char* mode : {Root::GAME_MODE_NORMAL, Root::GAME_MODE_RANDOM}) {
            Figures f;
            if (!measure(w, h, mode, frames, appDir, f)) {
                std::fprintf(stderr, "%dx%d: the level did not build\n", w, h);
                return 1;
            }
            std::printf("%4dx%-6d %5dx %-8s %6d %11d %10d %14.3f %11.3f\n", w, h, f.factor, mode,
                        f.items, f.drawCalls, kGoalDrawCalls, f.medianMs, f.p90Ms);
            met = met && f.drawCalls <= kGoalDrawCalls && f.p90Ms <= kGoalCpuMs;
        }
    }
    std::printf("goals (at most %d draw calls, %.1f CPU ms a frame): %s\n", kGoalDrawCalls,
                kGoalCpuMs, met ? "met" : "not met");
    return 0;
}
