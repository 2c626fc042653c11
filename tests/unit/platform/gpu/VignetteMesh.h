#pragma once

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/gpu/display/Mesh.h"

namespace platform::gpu::test {

/// The campaign map's darkened rim as a mesh: the ring between an ellipse through the
/// corners of a width x height view and the same ellipse scaled by `hole`, centred on the
/// origin, in 16 segments, black at `outer` alpha outside fading to `inner` alpha inside.
inline std::shared_ptr<Mesh> vignette(double width, double height, double hole, double outer,
                                      double inner) {
    auto mesh = std::make_shared<Mesh>();
    const double a = width / 2 * std::numbers::sqrt2, b = height / 2 * std::numbers::sqrt2;
    const int segments = 16;
    for (int i = 0; i < segments; ++i) {
        double t0 = 2 * std::numbers::pi * i / segments;
        double t1 = 2 * std::numbers::pi * (i + 1) / segments;
        int os = mesh->addVertex(a * std::cos(t0), b * std::sin(t0), 0, outer);
        int oe = mesh->addVertex(a * std::cos(t1), b * std::sin(t1), 0, outer);
        int is = mesh->addVertex(a * hole * std::cos(t0), b * hole * std::sin(t0), 0, inner);
        int ie = mesh->addVertex(a * hole * std::cos(t1), b * hole * std::sin(t1), 0, inner);
        mesh->addQuad(os, oe, is, ie);
    }
    return mesh;
}

}  // namespace platform::gpu::test
