#pragma once

#include <memory>

#include "platform/gesture/PressRecogniser.h"

namespace platform::gesture {

/// A tap: one finger pressed on the object (or a descendant) and lifted within
/// maxDistance of the press and within maxDuration of it. Reports RECOGNIZED with the
/// stage position of the release. A second finger, a slide too far or a press too long
/// fail the tap until every finger is up.
class TapRecogniser : public PressRecogniser {
public:
    /// Stage units the finger may travel between press and release.
    static constexpr double kDefaultMaxDistance = 20;
    /// Milliseconds the press may last.
    static constexpr double kDefaultMaxDuration = 500;

    static std::shared_ptr<TapRecogniser> create(const std::shared_ptr<gpu::DisplayObject>& target);

    double maxDistance() const { return maxDistance_; }
    void setMaxDistance(double v) { maxDistance_ = v; }

protected:
    TapRecogniser() : PressRecogniser(kDefaultMaxDuration) {}

    void touchMoved(const gpu::Touch& touch) override;
    void touchEnded(const gpu::Touch& touch) override;

private:
    bool tooFar(gpu::Point at) const;

    double maxDistance_ = kDefaultMaxDistance;
};

}  // namespace platform::gesture
