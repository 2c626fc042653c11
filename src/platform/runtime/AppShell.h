#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/InputPump.h"
#include "platform/runtime/LaunchOptions.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Window.h"

namespace platform::http {
class HttpClient;
}

namespace platform::runtime {

/// Starts an executable: folders, descriptor, window, screen, clock and run loop from the
/// command line, then runs the app until it exits. Headless runs use the virtual clock and
/// an offscreen window; a script drives the run when one is given.
class AppShell {
public:
    /// The colour the stage is cleared to before anything draws on it.
    static constexpr uint32_t kStageColour = 0x1b1f2a;

    explicit AppShell(LaunchOptions options, const char* argv0);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    const LaunchOptions& options() const { return options_; }
    RunLoop& loop() { return *loop_; }
    /// The window, or null when it could not be opened.
    Window* window() { return window_.get(); }

    /// Refuses to start (exit code 1, with a log line) when the descriptor's id is no plain
    /// name. Calls start on the loop, then runs until exit (or the script's end, or, headless with
    /// no script, for the configured run time); writes the screenshot asked for; returns the
    /// exit code.
    int run(const std::function<void()>& start);

    /// Parses argv, runs the app and turns option errors into exit code 2.
    static int main(int argc, const char* const* argv, const std::function<void()>& start);

private:
    void openWindow();
    int runScript();
    /// Writes the --screenshot file; a write that fails turns success into exit code 1.
    int writeScreenshot(int code);
    /// The window's picture of now, drawn first when frames are drawn on demand.
    media::PixelBuffer capture();

    LaunchOptions options_;
    std::unique_ptr<RunLoop> loop_;
    std::unique_ptr<Window> window_;
    std::string windowError_;
    /// Why the app must not start (a bad descriptor); empty when it may.
    std::string startError_;
    bool presentedOnce_ = false;
    std::unique_ptr<InputPump> pump_;
    std::unique_ptr<http::HttpClient> http_;
    events::ListenerHandle resized_;
    // Last, so the frame steps go before the window and the loop they use.
    std::vector<LoopHandle> steps_;
};

}  // namespace platform::runtime
