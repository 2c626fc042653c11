/*
 * Steps the running animations once per frame of the current run loop. shared() rebinds the clock
 * to that loop before handing it out; the loop then calls advance, which works through a copy of
 * entries_ and sweeps out what has finished. An animation's scheduled_ flag mirrors its place in
 * entries_, so the two must change together.
 */
#include "platform/tween/TweenClock.h"

#include <algorithm>

#include "platform/runtime/ErrorHook.h"

namespace platform::tween {

TweenClock& TweenClock::shared() {
    // Never destroyed: tweens hold closures that may reach into other statics at exit.
    static TweenClock* clock = new TweenClock();
    clock->followCurrentLoop();
    return *clock;
}

void TweenClock::followCurrentLoop() {
    auto* loop = runtime::RunLoop::current();
    // The pointer alone is not enough: a new loop may get the address of a destroyed one.
    bool boundLoopAlive = !stepToken_.expired();
    if (boundLoopAlive && loop == loop_)
        return;
    if (!boundLoopAlive && loop_ == nullptr && loop == nullptr)
        return;
    // With loop_ still null no loop has run yet, so animations added early are kept for the first
    // one. A switch between living loops keeps them too.
    if (!boundLoopAlive && loop_ != nullptr)
        dropAll();
    step_.cancel();
    loop_ = loop;
    if (!loop)
        return;
    auto token = std::make_shared<char>();
    stepToken_ = token;
    step_ = loop->addFrameStep(runtime::FramePhase::Clocks,
                               [this, token](double elapsedMs) { advance(elapsedMs); });
}

void TweenClock::advance(double elapsedMs) {
    if (paused_)
        return;
    // A frame of 16 ms gives 0.016; a negative time counts as 0, so tweens never run back.
    double seconds = std::max(0.0, elapsedMs) / 1000.0;
    // Callbacks may kill, add or restart animations: run over a snapshot; one added now
    // waits for the next frame.
    auto snapshot = entries_;
    for (const auto& e : snapshot) {
        if (paused_)
            break;
        auto a = e.get();
        // Tested at its turn, because an earlier step in this frame may have killed or paused it.
        if (!a || a->finished() || a->paused())
            continue;
        runtime::ErrorHook::guard([&] { a->step(a->useFrames() ? 1.0 : seconds); });
    }
    removeFinished();
}

void TweenClock::add(std::shared_ptr<Animation> animation) {
    // A second entry would step the animation twice per frame.
    if (!animation || animation->scheduled_)
        return;
    animation->scheduled_ = true;
    if (animation->keptByClock()) {
        entries_.push_back({std::move(animation), {}});
    } else {
        entries_.push_back({nullptr, animation});
    }
}

void TweenClock::killTweensOf(const void* key) {
    auto snapshot = entries_;
    for (const auto& e : snapshot) {
        // A timeline passes the key on to its children, so tweens placed there are reached as
        // well.
        if (auto a = e.get())
            a->killTweensOf(key);
    }
    removeFinished();
}

void TweenClock::killAll() {
    auto snapshot = entries_;
    for (const auto& e : snapshot) {
        if (auto a = e.get())
            a->kill();
    }
    removeFinished();
}

size_t TweenClock::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        auto a = e.get();
        return a && !a->finished();
    }));
}

void TweenClock::removeFinished() {
    std::erase_if(entries_, [](const Entry& e) {
        auto a = e.get();
        if (a && !a->finished())
            return false;
        // Clearing the flag lets add accept the animation again, as when a finished timeline is
        // sought back.
        if (a)
            a->scheduled_ = false;
        return true;
    });
}

void TweenClock::dropAll() {
    // Emptied first, so code run by the destruction of these animations finds no stale entries.
    auto dropped = std::move(entries_);
    entries_.clear();
    for (const auto& e : dropped) {
        if (auto a = e.get())
            a->scheduled_ = false;
    }
    paused_ = false;
}

}  // namespace platform::tween
