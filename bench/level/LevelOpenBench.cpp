// From the tap that opens a level to its first interactive frame (the scene, the target
// panel and the targets' pop-in started), at 1080 x 1920 with the 2x textures of the demo
// pack, through the real start-up and router on the null backend. Frames are paced as a
// device would: a frame takes at least 1/60 s, or as long as its work took. Prints the first
// open and the median of the later ones against the goal.
//
//   level_open_bench [opens] [app folder]      (10 opens; the build's application folder)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchGame.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "platform/runtime/Log.h"

namespace {

constexpr double kGoalMs = 300;
constexpr double kFrameMs = 1000.0 / 60;

struct Open {
    double pacedMs = 0;
    double workMs = 0;
    int frames = 0;
};

bool interactive(const bench::BenchGame& game) {
    auto* level = game.level();
    return level && level->gamePanel && level->gamePanel->introAnimationInProgress();
}

Open openOnce(bench::BenchGame& game, int index) {
    using Clock = std::chrono::steady_clock;
    Open r;
    const auto start = Clock::now();
    game.openLevel(index, "normal", "random");
    for (int i = 0; i < 1000 && !interactive(game); ++i) {
        const auto t0 = Clock::now();
        game.loop.runFrames(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        r.pacedMs += std::max(kFrameMs, ms);
        ++r.frames;
    }
    r.workMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int opens = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10;
    const std::string appDir = argc > 2 ? argv[2] : HO_BENCH_APP_DIR;
    platform::runtime::Log::setSink([](platform::runtime::LogKind, const std::string&) {});
    bench::BenchGame game(1080, 1920, appDir, "level_open_bench");
    if (!game.root()) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    std::vector<Open> runs;
    for (int i = 0; i < opens; ++i) {
        runs.push_back(openOnce(game, i % 4));
        if (!interactive(game)) {
            std::fprintf(stderr, "level %d did not become interactive\n", i % 4);
            return 1;
        }
        game.loop.runFor(500);
        game.root()->loadPageByID("levels");
        game.loop.runFrames(5);
    }
    std::printf("level open at 1080x1920 (2x textures), tap to first interactive frame\n");
    std::printf("%-8s %8s %12s %12s\n", "open", "frames", "paced ms", "work ms");
    std::printf("%-8s %8d %12.1f %12.1f\n", "first", runs[0].frames, runs[0].pacedMs,
                runs[0].workMs);
    std::vector<Open> later(runs.begin() + 1, runs.end());
    std::sort(later.begin(), later.end(),
              [](const Open& a, const Open& b) { return a.pacedMs < b.pacedMs; });
    const Open& median = later[later.size() / 2];
    std::printf("%-8s %8d %12.1f %12.1f\n", "median", median.frames, median.pacedMs, median.workMs);
    std::printf("goal: at most %.0f ms: %s\n", kGoalMs,
                std::max(runs[0].pacedMs, median.pacedMs) <= kGoalMs ? "met" : "not met");
    return 0;
}
