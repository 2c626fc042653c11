/*
 * Takes a slot coin through a bounce in its row, a move to the slot screen and a delayed flight.
 * start must be called on a coin owned by a shared pointer; its tween leads to onBounced, which
 * schedules begin. The coins of one result share the static baseIndex, so they land at a common
 * depth.
 */
#include "game/hidden_objects/ui/slots/FlyingSlotCoin.h"

#include <algorithm>

#include "game/hidden_objects/ui/slots/DisplayHelper.h"
#include "platform/gpu/anim/Easing.h"

namespace hidden_objects::ui::slots {

namespace {

// The flight waits four times the coin's delay plus this after the bounce.
constexpr double kFlightPause = 0.5;

}  // namespace

FlyingSlotCoin::FlyingSlotCoin(platform::gpu::Point target, std::function<void(int32_t)> callback,
                               double delay, bool isFirstCoin)
    : FlyingCoin(target, std::move(callback)), _delay(delay), clock_(DisplayHelper::clock()) {
    if (isFirstCoin)
        baseIndex = -1;
}

void FlyingSlotCoin::start() {
    auto self = std::static_pointer_cast<FlyingSlotCoin>(shared_from_this());
    std::weak_ptr<FlyingSlotCoin> weak = self;
    auto bounce =
        clock_.tween(self, BOUNCE_SECONDS, platform::gpu::Easing::EASE_OUT_BOUNCE, {{"y", 0}});
    if (!bounce)
        return;
    bounce->setDelay(_delay);
    // The callback holds the coin weakly, so it does not keep the coin alive by itself.
    bounce->onComplete([weak] {
        if (auto coin = weak.lock())
            coin->onBounced();
    });
}

void FlyingSlotCoin::onBounced() {
    auto* row = parent();
    auto* screen = row && row->parent() ? row->parent()->parent() : nullptr;
    if (!screen)
        return;
    auto self = shared_from_this();
    DisplayHelper::changeParent(self, *screen);
    // The coin has just been added on top, so this is its own index. If it is 5, the next coin is
    // also put at 5, beneath the first. The minimum below covers children that have left since.
    if (baseIndex == -1)
        baseIndex = screen->numChildren() - 1;
    screen->setChildIndex(this, std::min(baseIndex, screen->numChildren() - 1));
    std::weak_ptr<FlyingSlotCoin> weak = std::static_pointer_cast<FlyingSlotCoin>(self);
    // A delay of 0.1 s ends the bounce at 0.3 s and begins the flight 0.9 s later, at 1.2 s.
    clock_.delayedCall(
        [weak] {
            if (auto coin = weak.lock())
                coin->begin();
        },
        _delay * 4 + kFlightPause, self);
}

void FlyingSlotCoin::dispose() {
    clock_.purge();
    FlyingCoin::dispose();
}

}  // namespace hidden_objects::ui::slots
