#pragma once

#include <memory>
#include <type_traits>

namespace platform::gpu {
class DisplayObject;
}

namespace platform::tween {

/// What a tween animates: an opaque key (the object's address, used by killTweensOf) and,
/// when the object can go away on its own, a weak token that says whether it still exists.
/// A tween whose target is gone ends quietly: no setter and no callback runs again.
/// A target that is a display object binds the tween to it, unless unbound() says
/// otherwise: the tween waits while the object is off the stage and ends quietly once the
/// object is disposed.
class TweenTarget {
public:
    /// An object held by a shared pointer: watched through that pointer.
    template <typename T>
    static TweenTarget of(const std::shared_ptr<T>& object) {
        return watched(object.get(), object);
    }
    /// An object watched through a token (a shared or weak pointer) living exactly as long
    /// as itself.
    template <typename P>
    static TweenTarget watched(const void* key, const P& alive) {
        TweenTarget target(key, std::weak_ptr<const void>(alive), true);
        if constexpr (std::is_base_of_v<gpu::DisplayObject, typename P::element_type>)
            target.display_ = alive;
        return target;
    }
    /// An object that kills its own tweens in its clean-up, so nothing needs watching.
    static TweenTarget owned(const void* key) { return TweenTarget(key, {}, false); }

    /// The same target, not bound to its display object's stage or disposal.
    TweenTarget unbound() const;

    const void* key() const { return key_; }
    bool gone() const;
    /// Whether a bound display object is off the stage, so that the tween waits.
    bool offStage() const;

private:
    TweenTarget(const void* key, std::weak_ptr<const void> alive, bool watched)
        : key_(key), alive_(std::move(alive)), watched_(watched) {}

    const void* key_;
    std::weak_ptr<const void> alive_;
    std::weak_ptr<const gpu::DisplayObject> display_;
    bool watched_;
};

}  // namespace platform::tween
