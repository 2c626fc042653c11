#pragma once

#include <memory>

#include "Canvas.h"
#include "ScenePlan.h"

namespace contentgen {

/// Paints the transparent 2x foreground layer: leaves, drapes and grass at the edges that
/// partly cover the objects behind them.
class ForegroundPainter {
public:
    std::unique_ptr<Canvas> paint(const ScenePlan& plan) const;
};

}  // namespace contentgen
