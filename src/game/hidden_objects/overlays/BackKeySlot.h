#pragma once

#include <functional>
#include <memory>

namespace platform::gpu {
class DisplayObject;
}

namespace hidden_objects::overlays {

/// The router's back-key slot holds one handler. A handler put there through this class knows
/// the display object that owns it, so that an overlay closing over another gives the slot
/// back to the one below while that one is still on the stage, instead of emptying it.
class BackKeySlot {
public:
    /// A handler that runs its action only while its owner lives.
    struct Handler {
        const platform::gpu::DisplayObject* owner = nullptr;
        std::weak_ptr<void> alive;
        std::function<void()> action;
        void operator()() const {
            if (!alive.expired() && action)
                action();
        }
    };

    /// Puts the owner's handler in the slot and returns what the slot held before.
    static std::function<void()> install(const platform::gpu::DisplayObject* owner,
                                         std::weak_ptr<void> alive, std::function<void()> action);
    /// The owner leaves: if the slot still holds its handler, the slot gets back the handler
    /// it held before, when that one's owner is alive and on the stage; else it is emptied.
    /// A slot that another owner's handler took meanwhile stays as it is; one holding a
    /// handler of unknown owner is emptied.
    static void release(const platform::gpu::DisplayObject* owner,
                        const std::function<void()>& previous);
    /// The owner of a handler put there through this class, or null.
    static const platform::gpu::DisplayObject* ownerOf(const std::function<void()>& handler);
};

}  // namespace hidden_objects::overlays
