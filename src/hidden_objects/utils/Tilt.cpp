/*
 * Turns pointer positions or accelerometer readings into target angles, which ease then approaches
 * a step per call. The caller keeps the angles and the rest position between calls.
 */
#include "hidden_objects/utils/Tilt.h"

#include <algorithm>
#include <cmath>

namespace hidden_objects::utils::tilt {

void fromHover(double nx, double ny, double limit, double& xRot, double& yRot) {
    // Horizontal position drives the turn about y, vertical the turn about x. With limit 10, nx
    // 0.75 gives 5.
    yRot = -limit + 2 * limit * nx;
    xRot = -limit + 2 * limit * ny;
}

void fromReading(double accelerationX, double accelerationY, double limit, double& baseX,
                 double& baseY, double& xRot, double& yRot) {
    // The reading that sets a base yields a zero target on that axis, which ease ignores.
    if (std::isnan(baseX) || baseX == 0)
        baseX = accelerationX;
    if (std::isnan(baseY) || baseY == 0)
        baseY = accelerationY;
    xRot = std::clamp(-(accelerationY - baseY), -limit, limit);
    yRot = std::clamp(-(accelerationX - baseX), -limit, limit);
}

void ease(platform::gpu::Container3D& layer, double xRot, double yRot, double easing) {
    if (xRot == 0 || yRot == 0)
        return;
    // With easing 10, a layer at 0 heading for 20 goes to 2, then 3.8.
    layer.setRotationX(layer.rotationX() + (xRot - layer.rotationX()) / easing);
    layer.setRotationY(layer.rotationY() + (yRot - layer.rotationY()) / easing);
}

}  // namespace hidden_objects::utils::tilt
