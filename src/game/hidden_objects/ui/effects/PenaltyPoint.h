#pragma once

#include <memory>

#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/geom/Point.h"

namespace hidden_objects::ui::effects {

/// The level's one penalty text, "-" and the penalty in red, rising and fading from the
/// tapped point. A new penalty restarts it from the new point.
class PenaltyPoint {
public:
    static constexpr double SECONDS = 3;

    /// Builds the hidden penalty picture in the container.
    PenaltyPoint(std::shared_ptr<platform::gpu::DisplayObjectContainer> container, int itemSize,
                 int value);
    ~PenaltyPoint();
    PenaltyPoint(const PenaltyPoint&) = delete;
    PenaltyPoint& operator=(const PenaltyPoint&) = delete;

    /// Shows the text rising from a point in screen coordinates.
    void showPenalty(platform::gpu::Point stagePoint);

    const platform::gpu::Image* image() const { return gfx.get(); }

private:
    std::weak_ptr<platform::gpu::DisplayObjectContainer> container;
    std::shared_ptr<platform::gpu::Image> gfx;
};

}  // namespace hidden_objects::ui::effects
