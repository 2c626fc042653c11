#pragma once

#include "platform/gpu/display/Mesh.h"

namespace hidden_objects::screens::map {

/// A darkened rim over a view: a black elliptical ring, centred on its origin, from an outer
/// ellipse through the view's corners to an inner one a share of its size, shaded from
/// startAlpha outside to endAlpha inside.
class Vignette : public platform::gpu::Mesh {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.map.Vignette";
    static constexpr int SEGMENTS = 16;

    Vignette(double width, double height, double innerHoleSizeRatio, double startAlpha = 1,
             double endAlpha = 0);
    std::string className() const override { return CLASS_NAME; }
};

}  // namespace hidden_objects::screens::map
