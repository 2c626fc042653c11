#pragma once

#include <memory>

namespace platform::tween {

/// What a tween animates: an opaque key (the object's address, used by killTweensOf) and,
/// when the object can go away on its own, a weak token that says whether it still exists.
/// A tween whose target is gone ends quietly: no setter and no callback runs again.
class TweenTarget {
public:
    /// An object held by a shared pointer: watched through that pointer.
    template <typename T>
    static TweenTarget of(const std::shared_ptr<T>& object) {
        return TweenTarget(object.get(), object, true);
    }
    /// An object that hands out a token living exactly as long as itself.
    static TweenTarget watched(const void* key, std::weak_ptr<const void> alive) {
        return TweenTarget(key, std::move(alive), true);
    }
    /// An object that kills its own tweens in its clean-up, so nothing needs watching.
    static TweenTarget owned(const void* key) { return TweenTarget(key, {}, false); }

    const void* key() const { return key_; }
    bool gone() const { return watched_ && alive_.expired(); }

private:
    TweenTarget(const void* key, std::weak_ptr<const void> alive, bool watched)
        : key_(key), alive_(std::move(alive)), watched_(watched) {}

    const void* key_;
    std::weak_ptr<const void> alive_;
    bool watched_;
};

}  // namespace platform::tween
