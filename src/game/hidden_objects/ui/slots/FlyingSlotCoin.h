#pragma once

#include <functional>
#include <memory>

#include "game/hidden_objects/ui/coins/FlyingCoin.h"
#include "platform/gpu/anim/ClockGroup.h"

namespace hidden_objects::ui::slots {

/// One coin of a slot result's row: it bounces up into the row, moves to the slot screen
/// where it stands, and after a pause flies to the target as a flying coin does.
class FlyingSlotCoin : public coins::FlyingCoin {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.slots.FlyingSlotCoin";
    static constexpr double BOUNCE_SECONDS = 0.2;
    /// The depth in the slot screen at which this result's coins are put.
    static inline int baseIndex = -1;

    /// The first coin of a result resets baseIndex; the bounce starts after delay.
    FlyingSlotCoin(platform::gpu::Point target, std::function<void(int32_t)> callback, double delay,
                   bool isFirstCoin);
    std::string className() const override { return CLASS_NAME; }

    /// Starts the bounce; the row calls it once the coin stands in it.
    void start();
    void dispose() override;

private:
    void onBounced();

    double _delay;
    platform::gpu::ClockGroup clock_;
};

}  // namespace hidden_objects::ui::slots
