#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "game/hidden_objects/utils/BezierSegment.h"
#include "platform/gpu/anim/Tween.h"
#include "platform/gpu/geom/Point.h"

namespace hidden_objects::ui::coins {

/// A spinning coin that flies along a cubic Bezier arc to a point of the stage and hands its
/// value to a callback on arrival; then it leaves its parent, disposed. Its parent must share
/// the stage's coordinate space.
class FlyingCoin : public SpinningCoin {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.coins.FlyingCoin";
    /// Radians the coin has turned when it lands.
    static constexpr double TURN = 10;

    FlyingCoin(platform::gpu::Point target, std::function<void(int32_t)> callback);
    std::string className() const override { return CLASS_NAME; }

    /// Starts the flight from the coin's position.
    void begin();
    /// The progress of the flight, 0 to 1; writing it places and turns the coin.
    double time() const { return _time; }
    void setTime(double progress);
    void dispose() override;

    /// The arc of the flight once begun (tests).
    const std::optional<utils::BezierSegment>& segment() const { return segment_; }
    /// The length of the flight in seconds once begun (tests).
    double flightSeconds() const { return flightSeconds_; }

    /// The value handed to the callback.
    int32_t coinValue = 0;

private:
    std::optional<utils::BezierSegment> segment_;
    double _time = 0;
    std::function<void(int32_t)> callback_;
    platform::gpu::Point target_;
    std::shared_ptr<platform::gpu::Tween> flight_;
    double flightSeconds_ = 0;
    bool landed_ = false;
};

}  // namespace hidden_objects::ui::coins
