#pragma once

#include "platform/gpu/display/Container3D.h"

namespace hidden_objects::utils {

/// The tilt shared by the overlays and the menu screens: target angles from a hovering
/// pointer or from the accelerometer, and the eased turn of a layer towards them.
namespace tilt {

/// Target angles for a pointer at (nx, ny), each a share of the screen from its left and
/// bottom edges: from -limit at one edge to +limit at the other.
void fromHover(double nx, double ny, double limit, double& xRot, double& yRot);
/// Target angles for an accelerometer reading, clamped to the limit. The first reading
/// (while a base is NaN or 0) becomes the rest position.
void fromReading(double accelerationX, double accelerationY, double limit, double& baseX,
                 double& baseY, double& xRot, double& yRot);
/// Turns the layer a step of 1/easing towards the target angles; a zero target leaves it.
void ease(platform::gpu::Container3D& layer, double xRot, double yRot, double easing);

}  // namespace tilt
}  // namespace hidden_objects::utils
