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
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/ui/level/SceneItem.h"
#include "platform/classic/Node.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/texture/TextureSource.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace {

constexpr double kGoalGrowth = 0.10;

/// Bytes the allocator has handed out and not had back, in MB: growth here is live data,
/// growth of resident memory beside a flat figure here is the allocator's.
double heapInUseMb() {
    const auto info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool playLevel(bench::BenchGame& game, int index) {
    game.openLevel(index, "easy", "normal");
    if (!game.waitForPlay())
        return false;
    auto* level = game.level();
    auto targets = level->gamePanel->items2guess_arr;
    for (const auto& cell : targets) {
        const auto b = cell->sceneItem->gfx->getBounds(nullptr);
        game.tap(b.x + b.width / 2, b.y + b.height / 2);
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
    platform::runtime::Random::seed(16);
    bench::BenchGame game(1080, 1920, appDir, "level_soak_bench");
    if (!game.root()) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    double first = 0;
    double last = 0;
    double firstTrimmed = 0;
    double trimmed = 0;
    std::printf("%-6s %12s %14s %8s %9s %9s %9s %9s\n", "level", "resident MB", "after trim MB",
                "heap MB", "textures", "sources", "objects", "classic");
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
        // The asset manager's textures, and every live texture source, GPU display object
        // and classic display node of the process.
        std::printf("%-6d %12.1f %14.1f %8.1f %9zu %9d %9d %9d\n", i + 1, mb, trimmed,
                    heapInUseMb(), textures, platform::gpu::TextureSource::liveCount(),
                    platform::gpu::DisplayObject::liveCount(),
                    platform::classic::Node::liveCount());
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
