#pragma once

#include <memory>
#include <vector>

#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/geom/Point.h"

namespace hidden_objects::ui::coins {

/// A ring of spinning coins bursting out from a point and shrinking away; once every coin
/// has gone the burst leaves its parent, disposed. It advances while it is on the stage.
class CoinExplosion : public platform::gpu::Sprite, public platform::gpu::Animatable {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.coins.CoinExplosion";
    static constexpr double COIN_SIZE = 48;

    CoinExplosion(double x, double y, int32_t amount, double scale);
    std::string className() const override { return CLASS_NAME; }

    void advanceTime(double seconds) override;
    void dispose() override;

    /// The coins still flying, in order, and their velocities (tests).
    const std::vector<std::shared_ptr<SpinningCoin>>& coins() const { return _coins; }
    const std::vector<platform::gpu::Point>& speeds() const { return _coinSpeed; }

private:
    void joinClock();
    void leaveClock();

    int32_t _amount;
    std::vector<std::shared_ptr<SpinningCoin>> _coins;
    std::vector<platform::gpu::Point> _coinSpeed;
    std::vector<double> _coinTtl;
    bool done_ = false;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::ui::coins
