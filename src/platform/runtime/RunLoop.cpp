/*
 * Runs callbacks in turns: each turn fires the timed calls that are due, drains the posted work,
 * then runs a frame if its time has come. With a real clock the loop sleeps between turns until
 * work is posted or something is due; with a virtual clock it moves time straight to the next due
 * call or frame. postedMutex_ guards the posted queue and the background counter, while timed
 * calls and frame steps have no lock and must be used from the loop's thread.
 */
#include "platform/runtime/RunLoop.h"

#include <algorithm>
#include <thread>

#include "platform/runtime/ErrorHook.h"
#include "platform/runtime/Log.h"

namespace platform::runtime {

namespace {
RunLoop*& currentLoop() {
    static RunLoop* loop = nullptr;
    return loop;
}
}  // namespace

LoopHandle& LoopHandle::operator=(LoopHandle&& other) noexcept {
    if (this != &other) {
        cancel();
        cancel_ = std::move(other.cancel_);
        other.cancel_ = nullptr;
    }
    return *this;
}

void LoopHandle::cancel() {
    if (cancel_) {
        // The function is moved out before it runs, so a second or nested cancel finds nothing to
        // do.
        auto c = std::move(cancel_);
        cancel_ = nullptr;
        c();
    }
}

RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)), self_(std::make_shared<RunLoop*>(this)) {
    // The first frame is due at once, and its elapsed time counts from construction.
    nextFrameAt_ = clock_->now();
    lastFrameAt_ = nextFrameAt_;
    currentLoop() = this;
}

RunLoop::~RunLoop() {
    *self_ = nullptr;
    // A newer loop may have taken over as the current one; it must stay so.
    if (currentLoop() == this)
        currentLoop() = nullptr;
}

RunLoop* RunLoop::current() {
    return currentLoop();
}

void RunLoop::setFrameRate(double fps) {
    frameRate_ = std::clamp(fps, 1.0, 1000.0);
}

void RunLoop::post(std::function<void()> fn) {
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(fn));
    }
    postedCv_.notify_one();
}

void RunLoop::beginBackgroundWork() {
    std::lock_guard lock(postedMutex_);
    // Each call needs a matching postBackgroundResult or endBackgroundWork, or virtual time waits
    // out the full limit on every step.
    ++backgroundWork_;
}

void RunLoop::postBackgroundResult(std::function<void()> fn) {
    {
        // One lock for both, so the loop never sees the work done without its result.
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(fn));
        backgroundWork_ = std::max(0, backgroundWork_ - 1);
    }
    postedCv_.notify_one();
}

void RunLoop::endBackgroundWork() {
    {
        std::lock_guard lock(postedMutex_);
        // Stopping at zero matters because the wait looks for exactly zero; a negative count would
        // never satisfy it.
        backgroundWork_ = std::max(0, backgroundWork_ - 1);
    }
    postedCv_.notify_one();
}

void RunLoop::awaitBackgroundWork() {
    std::unique_lock lock(postedMutex_);
    bool done =
        postedCv_.wait_for(lock, std::chrono::duration<double, std::milli>(kMaxBackgroundWaitMs),
                           [this] { return backgroundWork_ == 0 || exitRequested_; });
    if (!done) {
        // The lock is released first, so a log sink that posts to this loop does not deadlock.
        lock.unlock();
        Log::debug("RunLoop: background work is still running; the virtual clock moves on");
    }
}

LoopHandle RunLoop::callAt(double dueMs, std::function<void()> fn) {
    // The rising id keeps calls due at the same time apart and fires them in the order they were
    // scheduled.
    auto key = std::make_pair(dueMs, nextId_++);
    calls_.emplace(key, std::move(fn));
    // The handle holds only a weak reference, so cancelling after the loop is gone does nothing.
    std::weak_ptr<RunLoop*> self = self_;
    return LoopHandle([self, key] {
        if (auto s = self.lock(); s && *s)
            (*s)->calls_.erase(key);
    });
}

LoopHandle RunLoop::callLater(double delayMs, std::function<void()> fn) {
    return callAt(now() + std::max(0.0, delayMs), std::move(fn));
}

LoopHandle RunLoop::addFrameStep(FramePhase phase, std::function<void(double)> step) {
    uint64_t id = nextId_++;
    // The function is shared so that a snapshot in runPhases keeps it alive even when the step
    // removes itself while running.
    steps_[phase].push_back({id, std::make_shared<std::function<void(double)>>(std::move(step))});
    std::weak_ptr<RunLoop*> self = self_;
    return LoopHandle([self, phase, id] {
        if (auto s = self.lock(); s && *s)
            std::erase_if((*s)->steps_[phase], [id](const Step& st) { return st.id == id; });
    });
}

size_t RunLoop::frameSteps() const {
    size_t n = 0;
    for (const auto& [phase, list] : steps_)
        n += list.size();
    return n;
}

void RunLoop::fireDueCalls() {
    double t = now();
    // Only calls due now are fired; one scheduled while firing waits for the next turn,
    // so this always ends.
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& [key, fn] : calls_) {
        if (key.first > t)
            break;
        due.push_back(key);
    }
    for (const auto& key : due) {
        auto it = calls_.find(key);
        if (it == calls_.end())
            continue;  // cancelled by an earlier call of this turn
        // The call leaves the map before it runs, so cancelling its own handle from inside is
        // harmless and it cannot fire twice.
        auto fn = std::move(it->second);
        calls_.erase(it);
        ErrorHook::guard(fn);
    }
}

void RunLoop::drainPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        // Work runs outside the lock, so it may post more; that waits for the next drain.
        work.swap(posted_);
    }
    for (auto& fn : work)
        ErrorHook::guard(fn);
}

void RunLoop::runFrame() {
    double t = now();
    double elapsed = std::max(0.0, t - lastFrameAt_);
    lastFrameAt_ = t;
    ++frameCount_;
    frameDrawn_ = false;
    runPhases({FramePhase::Input, FramePhase::Clocks, FramePhase::Frame, FramePhase::Render,
               FramePhase::Present},
              elapsed);
}

void RunLoop::drawNow() {
    // The frame count and lastFrameAt_ stay untouched, so an extra draw does not shorten the
    // elapsed time of the next frame.
    frameDrawn_ = false;
    drawingNow_ = true;
    runPhases({FramePhase::Render, FramePhase::Present}, 0);
    drawingNow_ = false;
}

void RunLoop::runPhases(std::initializer_list<FramePhase> phases, double elapsed) {
    for (auto phase : phases) {
        // A step may add or remove steps; run over a snapshot and skip the removed ones.
        auto snapshot = steps_[phase];
        for (const auto& step : snapshot) {
            const auto& live = steps_[phase];
            bool present = std::any_of(live.begin(), live.end(),
                                       [&](const Step& s) { return s.id == step.id; });
            if (present)
                ErrorHook::guard([&] { (*step.fn)(elapsed); });
        }
    }
}

void RunLoop::runTurn() {
    fireDueCalls();
    drainPosted();
    double t = now();
    // With a 20 ms interval and a frame due at 100, running at 103 sets the next to 120, which
    // keeps the rhythm. After a stall until 500, the next is due at 500.
    if (t >= nextFrameAt_) {
        runFrame();
        // After a stall, frames resume at the rate instead of catching up in a burst.
        nextFrameAt_ = std::max(nextFrameAt_ + frameInterval(), t);
    }
}

double RunLoop::nextCallDue() const {
    return calls_.empty() ? nextFrameAt_ : std::min(nextFrameAt_, calls_.begin()->first.first);
}

void RunLoop::advanceTo(double target) {
    auto* vc = dynamic_cast<VirtualClock*>(clock_.get());
    if (!vc) {
        while (!exitRequested_) {
            runTurn();
            // The check follows the turn, so even a target already passed gets one turn.
            if (now() >= target)
                break;
            waitForWork(std::min(nextCallDue(), target) - now());
        }
        return;
    }
    // Each step moves to the next due call or frame. Calls that keep rescheduling themselves
    // at the same instant would stall virtual time, so that is cut off with a log line.
    int turnsAtSameTime = 0;
    double lastTime = vc->now();
    while (!exitRequested_) {
        double next = std::min(nextCallDue(), target);
        // Time never moves back: an overdue call runs at the present instant.
        if (next > vc->now())
            vc->set(next);
        // Waiting before the turn lets results of background work be drained at this virtual
        // instant, however long the work really took.
        awaitBackgroundWork();
        runTurn();
        // A call scheduled during the turn for the target time or earlier still runs before this
        // returns.
        if (vc->now() >= target && nextCallDue() > target)
            break;
        turnsAtSameTime = vc->now() == lastTime ? turnsAtSameTime + 1 : 0;
        lastTime = vc->now();
        if (turnsAtSameTime > kMaxTurnsAtOneInstant) {
            Log::debug("RunLoop: calls keep rescheduling at one instant; skipping ahead");
            // Jumping at least to the next frame lets runFrames make progress, since its next turn
            // then finds that frame due.
            vc->set(std::max(target, nextFrameAt_));
            break;
        }
    }
    // Picks up work posted during the last turn after its own drain, for example by a frame step.
    drainPosted();
}

void RunLoop::waitForWork(double ms) {
    if (ms <= 0)
        return;
    std::unique_lock lock(postedMutex_);
    // The condition is tested before sleeping, so work posted just before the wait is not missed.
    postedCv_.wait_for(lock, std::chrono::duration<double, std::milli>(ms),
                       [this] { return !posted_.empty() || exitRequested_; });
}

void RunLoop::runFor(double ms) {
    advanceTo(now() + std::max(0.0, ms));
}

void RunLoop::runFrames(int n) {
    for (int i = 0; i < n && !exitRequested_; ++i) {
        uint64_t before = frameCount_;
        // advanceTo can be cut off before the frame has run, so this repeats until the count
        // changes.
        while (frameCount_ == before && !exitRequested_)
            advanceTo(nextFrameAt_);
    }
}

int RunLoop::run() {
    while (!exitRequested_) {
        if (clock_->isVirtual()) {
            runFrames(1);
            continue;
        }
        runTurn();
        waitForWork(nextCallDue() - now());
    }
    return exitCode_;
}

void RunLoop::requestExit(int code) {
    {
        std::lock_guard lock(postedMutex_);
        // Setting the flag under the lock keeps the loop from testing it and then falling asleep
        // past the notification.
        exitRequested_ = true;
        exitCode_ = code;
    }
    postedCv_.notify_one();
}

}  // namespace platform::runtime
