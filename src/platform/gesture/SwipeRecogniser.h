#pragma once

#include <memory>

#include "platform/gesture/PressRecogniser.h"

namespace platform::gesture {

/// A swipe: one finger pressed on the object (or a descendant) that travels at least
/// minOffset along one axis within maxDuration of the press. Reports RECOGNIZED once, as
/// soon as that happens, with the direction of the longer axis and the offset along it. A
/// second finger or a slow move fail the swipe until every finger is up.
class SwipeRecogniser : public PressRecogniser {
public:
    /// Stage units the finger must travel along the axis.
    static constexpr double kDefaultMinOffset = 50;
    /// Milliseconds within which it must do so.
    static constexpr double kDefaultMaxDuration = 500;

    static std::shared_ptr<SwipeRecogniser> create(
        const std::shared_ptr<gpu::DisplayObject>& target);

    double minOffset() const { return minOffset_; }
    void setMinOffset(double v) { minOffset_ = v; }

protected:
    SwipeRecogniser() : PressRecogniser(kDefaultMaxDuration) {}

    void touchMoved(const gpu::Touch& touch) override;
    void touchEnded(const gpu::Touch& touch) override;

private:
    void check(gpu::Point at);

    double minOffset_ = kDefaultMinOffset;
};

}  // namespace platform::gesture
