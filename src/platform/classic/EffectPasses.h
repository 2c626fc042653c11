#pragma once

#include "platform/classic/Effects.h"
#include "platform/classic/Matrix.h"
#include "platform/media/PixelBuffer.h"

namespace platform::classic {

/// Runs one effect on a premultiplied buffer in place. The buffer should leave room
/// around the object for what the effect draws outside it (see effectMargin).
void applyEffect(media::PixelBuffer& buffer, const Effect& effect);

/// How far, in pixels, an effect may draw outside the object's bounds, on each side.
Point effectMargin(const Effect& effect);

/// Box-blurs every channel of a premultiplied buffer, `quality` passes.
void boxBlur(media::PixelBuffer& buffer, double blurX, double blurY, int quality);

}  // namespace platform::classic
