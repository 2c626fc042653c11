#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/media/PixelBuffer.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Scenario.h"

namespace platform::runtime {

/// How a scripted run ended.
struct ScenarioResult {
    bool ok = true;
    /// The process's exit code: the app's own when it exited, 1 when the script failed.
    int exitCode = 0;
    /// Why it failed, naming the script line; empty when it passed.
    std::string message;
};

/// Plays a scenario against the running app: the loop's clock, the pointer queue, the
/// application's keys, the probed display trees and the window's frames.
class ScenarioRunner {
public:
    /// Gives the frame for a screenshot; empty when there is no window.
    using Capture = std::function<media::PixelBuffer()>;

    ScenarioRunner(RunLoop& loop, Input& input, Capture capture = {})
        : loop_(loop), input_(input), capture_(std::move(capture)) {}

    /// Runs the commands in order and stops at the first one that fails.
    ScenarioResult run(const Scenario& scenario, const std::string& source = "script");
    /// Reads, parses and runs a script file.
    ScenarioResult runFile(const std::filesystem::path& file);

private:
    /// Runs one command; gives the complaint, empty when it passed.
    std::string execute(const Scenario::Command& cmd);
    void tap(double x, double y);
    /// A finger's way from one point to another.
    struct Stroke {
        double fromX, fromY, toX, toY;
    };
    /// Presses a finger for each stroke in one frame, moves them together a frame at a time
    /// for ms, then lifts them in one frame: touches 1, 2... as the input pump numbers fingers.
    void gesture(const std::vector<Stroke>& strokes, double ms);
    std::string expect(const Scenario::Command& cmd);
    std::string dump(const std::string& file, const std::string& name);
    std::string screenshot(const std::string& file);

    RunLoop& loop_;
    Input& input_;
    Capture capture_;
};

}  // namespace platform::runtime
