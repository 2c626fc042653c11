/*
 * Builds the ring once, from quads shaded by their vertices' alpha.
 */
#include "game/hidden_objects/screens/map/Vignette.h"

#include <cmath>

namespace hidden_objects::screens::map {

Vignette::Vignette(double width, double height, double innerHoleSizeRatio, double startAlpha,
                   double endAlpha) {
    setName("vignette");
    // Half axes of sqrt(2) times the half sides pass through the corners: 1/2 + 1/2 = 1 in the
    // ellipse equation.
    const double a = width / 2 * std::sqrt(2.0);
    const double b = height / 2 * std::sqrt(2.0);
    auto vertex = [&](double angle, double share, double alpha) {
        return addVertex(a * share * std::cos(angle), b * share * std::sin(angle), 0x000000, alpha);
    };
    // With 16 segments a vertex falls at 45 degrees, exactly on a corner.
    for (int i = 0; i < SEGMENTS; ++i) {
        const double from = 2 * M_PI * i / SEGMENTS;
        const double to = 2 * M_PI * (i + 1) / SEGMENTS;
        addQuad(vertex(from, 1, startAlpha), vertex(to, 1, startAlpha),
                vertex(from, innerHoleSizeRatio, endAlpha),
                vertex(to, innerHoleSizeRatio, endAlpha));
    }
    setTouchable(false);
}

}  // namespace hidden_objects::screens::map
