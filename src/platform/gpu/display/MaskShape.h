#pragma once

#include "platform/gpu/geom/Point.h"

namespace platform::gpu {

class DisplayObject;

/// Whether a mask lets a point of its own space through: inside one of its quads and, on a
/// textured quad, where the texture is at least half opaque (the pixels the stencil keeps).
/// A container mask lets through what any of its visible children does.
bool maskCovers(const DisplayObject& mask, Point local);

}  // namespace platform::gpu
