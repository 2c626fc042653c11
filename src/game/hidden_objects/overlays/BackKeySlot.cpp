#include "game/hidden_objects/overlays/BackKeySlot.h"

#include "game/hidden_objects/Root.h"

namespace hidden_objects::overlays {

std::function<void()> BackKeySlot::install(const platform::gpu::DisplayObject* owner,
                                           std::weak_ptr<void> alive,
                                           std::function<void()> action) {
    if (!Root::inst)
        return {};
    auto previous = Root::inst->onBackButtonPressed;
    Root::inst->onBackButtonPressed = Handler{owner, std::move(alive), std::move(action)};
    return previous;
}

void BackKeySlot::release(const platform::gpu::DisplayObject* owner,
                          const std::function<void()>& previous) {
    if (!Root::inst)
        return;
    auto& slot = Root::inst->onBackButtonPressed;
    const auto* holder = ownerOf(slot);
    // Another overlay's handler is that overlay's to give back when it goes.
    if (holder && holder != owner)
        return;
    if (!holder) {
        // Empty, or a handler of unknown owner that may belong to the one leaving.
        slot = nullptr;
        return;
    }
    const auto* before = previous.target<Handler>();
    const bool restore = before && !before->alive.expired() && before->owner->stage();
    slot = restore ? previous : nullptr;
}

const platform::gpu::DisplayObject* BackKeySlot::ownerOf(const std::function<void()>& handler) {
    const auto* h = handler.target<Handler>();
    return h ? h->owner : nullptr;
}

}  // namespace hidden_objects::overlays
