#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/LaunchOptions.h"
#include "platform/runtime/RunLoop.h"

namespace platform::runtime {

/// Starts an executable: folders, descriptor, screen, clock and run loop from the command
/// line, then runs the app until it exits. Headless runs use the virtual clock.
class AppShell {
public:
    explicit AppShell(LaunchOptions options, const char* argv0);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    const LaunchOptions& options() const { return options_; }
    RunLoop& loop() { return *loop_; }

    /// Calls start on the loop, then runs until exit (or, headless with no script, for the
    /// configured run time); returns the exit code.
    int run(const std::function<void()>& start);

    /// Parses argv, runs the app and turns option errors into exit code 2.
    static int main(int argc, const char* const* argv, const std::function<void()>& start);

private:
    LaunchOptions options_;
    std::unique_ptr<RunLoop> loop_;
};

}  // namespace platform::runtime
