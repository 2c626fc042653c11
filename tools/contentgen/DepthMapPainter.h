#pragma once

#include <memory>

#include "Canvas.h"
#include "ScenePlan.h"

namespace contentgen {

/// Paints a scene's depth map at 1x: grey, dark far away and light near the viewer, with the
/// furniture and the objects standing out of their surroundings.
class DepthMapPainter {
public:
    std::unique_ptr<Canvas> paint(const ScenePlan& plan) const;
};

}  // namespace contentgen
