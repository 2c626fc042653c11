#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/anim/DelayedCall.h"
#include "platform/gpu/anim/Tween.h"

namespace platform::gpu {

/// Advances animatables (tweens, delayed calls, clips, other clocks) by the time its owner
/// gives it. Entries may belong to a group, so that one owner purges its own entries only.
/// Animatables added during an advance start with the next one; removed ones stop at once.
/// Display objects (clips, particle displays) are held weakly: they live as their owners
/// keep them and leave the clock when dropped. Tweens and delayed calls are kept to their
/// end; they hold their own targets weakly.
class AnimationClock : public Animatable {
public:
    using Group = uint64_t;
    static constexpr Group kNoGroup = 0;

    AnimationClock();
    ~AnimationClock() override;
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    void add(std::shared_ptr<Animatable> object, Group group = kNoGroup);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;

    /// Calls call after delay seconds; dropped quietly once an owner given is gone.
    std::shared_ptr<DelayedCall> delayedCall(std::function<void()> call, double delay,
                                             std::weak_ptr<void> owner = {},
                                             Group group = kNoGroup);
    /// The same; a display object as owner binds the call to it (see DelayedCall).
    template <class T>
    std::shared_ptr<DelayedCall> delayedCall(std::function<void()> call, double delay,
                                             const std::shared_ptr<T>& owner,
                                             Group group = kNoGroup) {
        auto d = delayedCall(std::move(call), delay, std::weak_ptr<void>(owner), group);
        if constexpr (std::is_base_of_v<DisplayObject, T>)
            d->bindTo(owner);
        return d;
    }
    /// Calls f with the arguments after delay seconds.
    template <class F, class... Args>
    std::shared_ptr<DelayedCall> delayedCallWith(double delay, F f, Args... args) {
        return delayedCall([f = std::move(f), ... args = std::move(args)]() mutable { f(args...); },
                           delay);
    }

    /// Makes and adds a tween of a target's named properties.
    template <class T>
    std::shared_ptr<Tween> tween(const std::shared_ptr<T>& target, double seconds,
                                 const std::string& transition,
                                 const std::vector<std::pair<std::string, double>>& properties,
                                 Group group = kNoGroup) {
        auto t = std::make_shared<Tween>(target, seconds, transition);
        for (const auto& [name, end] : properties)
            t->animate(name, end);
        add(t, group);
        return t;
    }
    /// Removes every tween of the target.
    void removeTweens(const std::weak_ptr<void>& target);
    bool containsTweens(const std::weak_ptr<void>& target) const;

    /// Removes everything.
    void purge();
    /// Removes the entries of one group.
    void purgeGroup(Group group);
    /// A new group id, never kNoGroup.
    Group createGroup() { return nextGroup_++; }

    void advanceTime(double seconds) override;
    /// Seconds advanced so far.
    double elapsedTime() const { return elapsedTime_; }
    /// Entries still running (clean-up checks count them).
    size_t size() const;

    /// Names this clock for groups that may outlive it.
    std::weak_ptr<AnimationClock*> token() const { return self_; }

private:
    struct Entry {
        std::shared_ptr<Animatable> kept;
        std::weak_ptr<Animatable> watched;
        // Compared without locking: a dropped object's address stays its entry's name.
        const Animatable* address;
        Group group;
        std::shared_ptr<Animatable> get() const { return kept ? kept : watched.lock(); }
        bool live() const { return kept || !watched.expired(); }
    };

    void removeIf(const std::function<bool(const Entry&)>& pred);
    void compact();

    std::vector<Entry> entries_;
    int advancing_ = 0;
    double elapsedTime_ = 0;
    Group nextGroup_ = 1;
    std::shared_ptr<AnimationClock*> self_;
};

}  // namespace platform::gpu
