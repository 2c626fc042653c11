#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/runtime/RunLoop.h"
#include "platform/tween/Animation.h"

namespace platform::tween {

/// The clock of the tweening package. It advances on the current run loop's clock phase:
/// seconds tweens by the frame's elapsed time, frame tweens and timelines by one per frame.
/// It keeps running while the app is paused; only pauseAll stops it.
class TweenClock {
public:
    TweenClock(const TweenClock&) = delete;
    TweenClock& operator=(const TweenClock&) = delete;

    /// The process's clock, following RunLoop::current(). When the loop it ran on is gone,
    /// its tweens are dropped without a call: they belonged to a run that has ended.
    static TweenClock& shared();

    /// One frame: seconds tweens move by elapsedMs, frame tweens by one.
    void advance(double elapsedMs);
    void add(std::shared_ptr<Animation> animation);

    void killTweensOf(const void* key);
    void killAll();
    void pauseAll() { paused_ = true; }
    void resumeAll() { paused_ = false; }
    bool paused() const { return paused_; }

    /// Tweens and timelines still running (clean-up checks count them).
    size_t size() const;

private:
    TweenClock() = default;
    void followCurrentLoop();
    void removeFinished();
    void dropAll();

    struct Entry {
        // Tweens are kept to their end; timelines only watched, so they live as their owner.
        std::shared_ptr<Animation> kept;
        std::weak_ptr<Animation> watched;
        std::shared_ptr<Animation> get() const { return kept ? kept : watched.lock(); }
    };

    std::vector<Entry> entries_;
    bool paused_ = false;
    runtime::RunLoop* loop_ = nullptr;
    runtime::LoopHandle step_;
    // Lives inside the loop's frame step, so it expires when that loop is destroyed.
    std::weak_ptr<const void> stepToken_;
};

}  // namespace platform::tween
