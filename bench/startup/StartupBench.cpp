// Start-up of the game alone, headless with the demo pack: wall time from the process's start
// to the first drawn frame of the main menu, and the peak memory of the run. Each run is a
// fresh process; the median of the runs is printed.
//
//   startup_bench [runs] [app folder]      (5 runs; the build's application folder)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/hidden_objects/EngineWrapper.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "platform/runtime/AppShell.h"

namespace {

constexpr double kGoalMs = 1000;

// On Linux the steady clock counts from one origin for all processes, so a child's reading can be
// compared with its parent's.
double monotonicMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool mainMenuShown() {
    auto* root = hidden_objects::Root::inst;
    return root && root->currentScreen &&
           root->currentScreen->className() == hidden_objects::screens::MainMenu::CLASS_NAME;
}

/// One run in this process: prints the monotonic time of the main menu's first frame.
int child(const std::string& appDir, const std::string& storage) {
    // The 8 passed to parse() is the length of this array; change them together.
    const char* argv[] = {"game",          "--headless",    "--app-dir", appDir.c_str(),
                          "--storage-dir", storage.c_str(), "--run-ms",  "5000"};
    std::string error;
    auto options = platform::runtime::LaunchOptions::parse(8, argv, &error);
    if (!options) {
        // Errors go to stderr because the parent reads stdout as the result.
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    platform::runtime::AppShell shell(std::move(*options), "game");
    platform::runtime::LoopHandle watch;
    // Negative means not shown yet; it also keeps later frames from overwriting the first time.
    double shownAt = -1;
    int code = shell.run([&] {
        hidden_objects::EngineWrapper::start();
        // After the present of the frame that drew the menu.
        watch = shell.loop().addFrameStep(platform::runtime::FramePhase::Present, [&](double) {
            if (shownAt < 0 && mainMenuShown()) {
                shownAt = monotonicMs();
                shell.loop().requestExit(0);
            }
        });
    });
    // The step refers to locals of this function, so it is cancelled before the game shuts down.
    watch.cancel();
    hidden_objects::EngineWrapper::shutdown();
    if (shownAt < 0)
        return 1;
    // The parent parses its text from the start, so nothing else may reach stdout earlier.
    std::printf("%.3f\n", shownAt);
    return code;
}

// Peak memory is in kilobytes, as Linux reports it.
struct Run {
    double ms;
    long peakKb;
};

// Fills out only on success; a nonzero exit, a signal or empty output fails the run.
bool runOnce(const std::string& self, const std::string& appDir, int index, Run& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    // Process id and index give each run a folder of its own.
    std::string storage =
        "/tmp/startup_bench_storage_" + std::to_string(getpid()) + "_" + std::to_string(index);
    // Read before the fork, so process creation and program loading count too.
    double started = monotonicMs();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        execl(self.c_str(), self.c_str(), "--child", appDir.c_str(), storage.c_str(), nullptr);
        // Reached only if execl fails; _exit leaves the stdio buffers copied from the parent
        // unflushed.
        _exit(127);
    }
    // With this end still open, the read loop would never see end of file.
    close(pipeFds[1]);
    std::string text;
    char buffer[256];
    // Drained before waiting, so the child can't block on a full pipe.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // Reports this child's own usage, not a maximum over all runs so far.
    wait4(pid, &status, 0, &usage);
    std::error_code ec;
    // With an error code, a failed clean-up neither throws nor spoils the run.
    std::filesystem::remove_all(storage, ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        return false;
    // Started at 1000.0 and printed 1432.5 gives 432.5 ms.
    out.ms = std::strtod(text.c_str(), nullptr) - started;
    out.peakKb = usage.ru_maxrss;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child")
        return child(argv[2], argv[3]);
    // Text that isn't a number becomes 0 and is raised to 1, so the medians have at least one
    // result.
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string appDir = argc > 2 ? argv[2] : HO_BENCH_APP_DIR;
    std::vector<Run> results;
    for (int i = 0; i < runs; ++i) {
        Run r{};
        // The forked child resolves this path while still running this program, so it starts the
        // same binary.
        if (!runOnce("/proc/self/exe", appDir, i, r)) {
            std::fprintf(stderr, "run %d did not reach the main menu\n", i + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms to the main menu, peak memory %.1f MB\n", i + 1, r.ms,
                    r.peakKb / 1024.0);
        results.push_back(r);
    }
    // Sorted separately, so the two medians may come from different runs. An even count takes the
    // upper middle: of 4 runs, the third smallest.
    auto byTime = results;
    std::sort(byTime.begin(), byTime.end(), [](auto& a, auto& b) { return a.ms < b.ms; });
    auto byMemory = results;
    std::sort(byMemory.begin(), byMemory.end(),
              [](auto& a, auto& b) { return a.peakKb < b.peakKb; });
    double median = byTime[byTime.size() / 2].ms;
    std::printf("median: %.1f ms to the main menu (goal under %.0f ms: %s), peak memory %.1f MB\n",
                median, kGoalMs, median < kGoalMs ? "met" : "missed",
                byMemory[byMemory.size() / 2].peakKb / 1024.0);
    return 0;
}
