// Ten levels played in a row in one process at 1080 x 1920 (2x textures): every target of
// each level tapped, the level ended and left for the next. Prints the resident memory after
// each level, the same once the allocator has handed its free pages back, and the textures
// the asset manager still holds; then the growth from the first level to the last against
// the goal of at most 10 %.
//
//   level_soak_bench [levels] [app folder]      (10 levels; the build's application folder)

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "BenchGame.h"
#include "hidden_objects/ui/level/GamePanel.h"
#include "hidden_objects/ui/level/SceneItem.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/runtime/Log.h"

namespace {

constexpr double kGoalGrowth = 0.10;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool playLevel(bench::BenchGame& game, int index) {
    game.openLevel(index, "easy", "normal");
    for (int i = 0; i < 600 && !(game.level() && game.level()->gamePanel); ++i)
        game.loop.runFrames(1);
    auto* level = game.level();
    if (!level || !level->gamePanel)
        return false;
    game.loop.runFor(3000);
    auto& touches = game.root()->stage()->touchProcessor();
    auto targets = level->gamePanel->items2guess_arr;
    for (const auto& cell : targets) {
        const auto b = cell->sceneItem->gfx->getBounds(nullptr);
        const double x = b.x + b.width / 2;
        const double y = b.y + b.height / 2;
        touches.handleTouch(1, platform::gpu::TouchPhase::Began, x, y);
        touches.handleTouch(1, platform::gpu::TouchPhase::Ended, x, y);
        game.loop.runFor(400);
    }
    game.loop.runFor(5000);
    const bool ended = level->gameOverOverlay != nullptr;
    game.root()->loadPageByID("levels");
    game.loop.runFor(1000);
    return ended;
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10;
    const std::string appDir = argc > 2 ? argv[2] : HO_BENCH_APP_DIR;
    platform::runtime::Log::setSink([](platform::runtime::LogKind, const std::string&) {});
    bench::BenchGame game(1080, 1920, appDir, "level_soak_bench");
    if (!game.root()) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    double first = 0;
    double last = 0;
    double firstTrimmed = 0;
    double trimmed = 0;
    std::printf("%-6s %12s %14s %9s\n", "level", "resident MB", "after trim MB", "textures");
    for (int i = 0; i < levels; ++i) {
        if (!playLevel(game, i)) {
            std::fprintf(stderr, "level %d did not reach its result\n", i);
            return 1;
        }
        const double mb = residentMb();
        last = mb;
        malloc_trim(0);
        trimmed = residentMb();
        if (i == 0) {
            first = mb;
            firstTrimmed = trimmed;
        }
        const size_t textures =
            hidden_objects::Root::assets ? hidden_objects::Root::assets->getTextures().size() : 0;
        std::printf("%-6d %12.1f %14.1f %9zu\n", i + 1, mb, trimmed, textures);
    }
    auto report = [levels](const char* what, double from, double to) {
        const double growth = from > 0 ? (to - from) / from : 0;
        std::printf(
            "%s: after the first level %.1f MB, after level %d %.1f MB: %+.1f %% (goal at "
            "most %+.0f %%): %s\n",
            what, from, levels, to, 100 * growth, 100 * kGoalGrowth,
            growth <= kGoalGrowth ? "met" : "not met");
    };
    report("resident", first, last);
    report("resident after trim", firstTrimmed, trimmed);
    return 0;
}
