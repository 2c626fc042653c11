#pragma once

#include "platform/gpu/geom/Point.h"
#include "platform/gpu/geom/Rectangle.h"

namespace platform::gpu {

class DisplayObject;

/// Points and bounds through turned 3D containers, under the stage's perspective exactly as
/// the renderer draws them. Off a stage there is no eye, and depth is simply dropped.
namespace turned_space {

/// Whether a turned 3D container lies on the way from object to targetSpace (the root when
/// null), so that flat matrices do not describe the way.
bool turnedBetween(const DisplayObject& object, const DisplayObject* targetSpace);
/// A point of object's space in the root's space: where it shows on the stage.
Point toRoot(const DisplayObject& object, Point local);
/// The point of object's plane that shows at a point of the root's space: where the eye's
/// ray through it meets the plane. Both coordinates are NaN where the ray misses the plane.
Point fromRoot(const DisplayObject& object, Point global);
/// A rectangle of object's space bounded in targetSpace's (the root's when null).
Rectangle bounds(const DisplayObject& object, const Rectangle& local,
                 const DisplayObject* targetSpace);

}  // namespace turned_space
}  // namespace platform::gpu
