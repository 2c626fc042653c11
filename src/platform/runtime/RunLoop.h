#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/Clock.h"

namespace platform::runtime {

/// The order of the work of one loop turn after timers and posted completions.
enum class FramePhase { Input, Clocks, Frame, Render, Present };

/// Cancels its scheduled call or frame step when it goes away or when cancel() is called.
class LoopHandle {
public:
    LoopHandle() = default;
    LoopHandle(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    LoopHandle(LoopHandle&& other) noexcept : cancel_(std::move(other.cancel_)) {
        other.cancel_ = nullptr;
    }
    LoopHandle& operator=(LoopHandle&& other) noexcept;
    LoopHandle(const LoopHandle&) = delete;
    LoopHandle& operator=(const LoopHandle&) = delete;
    ~LoopHandle() { cancel(); }

    void cancel();
    /// Keeps the call scheduled with no way to cancel it (fire and forget).
    void release() { cancel_ = nullptr; }

private:
    std::function<void()> cancel_;
};

/// The one-thread run loop. Each turn: input, due timers, posted completions, clocks,
/// the per-frame event, render, present. Frames come at the frame rate; timers fire at
/// their due time. On a virtual clock nothing moves until runFor or runFrames is called.
class RunLoop {
public:
    explicit RunLoop(std::shared_ptr<Clock> clock);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    /// The process's loop: the one most recently made that still exists.
    static RunLoop* current();

    double now() const { return clock_->now(); }
    Clock& clock() { return *clock_; }
    bool isVirtual() const { return clock_->isVirtual(); }

    void setFrameRate(double fps);
    double frameRate() const { return frameRate_; }
    double frameInterval() const { return 1000.0 / frameRate_; }
    uint64_t frameCount() const { return frameCount_; }
    /// Renderers say they drew this frame, so that the frame is presented; a frame in which
    /// nothing drew keeps the picture on screen as it is.
    void markFrameDrawn() { frameDrawn_ = true; }
    bool frameDrawn() const { return frameDrawn_; }
    /// For headless runs that read pixels only now and then: every frame still updates, lays
    /// out, batches and hit-tests, but renderers put no pixels on screen after the first frame
    /// unless a reader asks for them with drawNow.
    void setDrawOnDemand(bool onDemand) { drawOnDemand_ = onDemand; }
    /// Whether renderers put this frame's pixels on screen.
    bool drawsPixels() const { return !drawOnDemand_ || drawingNow_ || frameCount_ <= 1; }
    /// Whether this is a drawNow pass, in which renderers draw whether or not anything changed.
    bool drawingNow() const { return drawingNow_; }
    /// Draws and presents the current state at once, without advancing time or counting a
    /// frame, for a reader of the pixels (a screenshot).
    void drawNow();

    /// Queues fn to run on the loop thread in the next turn; callable from any thread.
    void post(std::function<void()> fn);

    /// Marks work begun on another thread that will post its completion. On a virtual clock
    /// the loop waits for it before each turn, so that headless runs are deterministic.
    /// Callable from any thread.
    void beginBackgroundWork();
    /// Posts the completion of work begun with beginBackgroundWork.
    void postBackgroundResult(std::function<void()> fn);
    /// Ends work begun with beginBackgroundWork that posts nothing (it was dropped).
    void endBackgroundWork();

    /// Calls fn once at or after dueMs (epoch milliseconds).
    [[nodiscard]] LoopHandle callAt(double dueMs, std::function<void()> fn);
    /// Calls fn once after delayMs.
    [[nodiscard]] LoopHandle callLater(double delayMs, std::function<void()> fn);

    /// Adds work to every frame in the given phase, with the frame's elapsed milliseconds.
    [[nodiscard]] LoopHandle addFrameStep(FramePhase phase, std::function<void(double)> step);

    /// Runs one turn at the current time: due timers, posted work and, when due, a frame.
    void runTurn();
    /// Virtual clock: advances by ms, firing each timer at its due time and each frame at its.
    void runFor(double ms);
    /// Virtual clock: runs n whole frames.
    void runFrames(int n);
    /// Runs until exit is requested; returns the exit code.
    int run();

    void requestExit(int code = 0);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }
    /// Clears a previous exit request so that the loop can run again (tests, scenarios).
    void clearExit() { exitRequested_ = false; }

    /// Number of scheduled calls waiting (tests check clean-up with it).
    size_t pendingCalls() const { return calls_.size(); }
    size_t frameSteps() const;

private:
    struct Step {
        uint64_t id;
        std::shared_ptr<std::function<void(double)>> fn;
    };

    void fireDueCalls();
    void drainPosted();
    void runFrame();
    void runPhases(std::initializer_list<FramePhase> phases, double elapsed);
    void advanceTo(double target);
    void waitForWork(double ms);
    void awaitBackgroundWork();

    static constexpr int kMaxTurnsAtOneInstant = 100000;
    // Real milliseconds a virtual run waits for background work before it moves on regardless.
    static constexpr double kMaxBackgroundWaitMs = 60000;
    double nextCallDue() const;

    std::shared_ptr<Clock> clock_;
    double frameRate_ = 60.0;
    double nextFrameAt_;
    double lastFrameAt_;
    uint64_t frameCount_ = 0;
    bool frameDrawn_ = false;
    bool drawOnDemand_ = false;
    bool drawingNow_ = false;

    // Scheduled calls by (due time, sequence), so equal due times fire in scheduling order.
    std::map<std::pair<double, uint64_t>, std::function<void()>> calls_;
    std::map<FramePhase, std::vector<Step>> steps_;
    uint64_t nextId_ = 1;

    std::mutex postedMutex_;
    std::condition_variable postedCv_;
    std::vector<std::function<void()>> posted_;
    int backgroundWork_ = 0;

    std::atomic<bool> exitRequested_{false};
    int exitCode_ = 0;
    // Shared with handles so that a handle outliving the loop cancels nothing.
    std::shared_ptr<RunLoop*> self_;
};

}  // namespace platform::runtime
