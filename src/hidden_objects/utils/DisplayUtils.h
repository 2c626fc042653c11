#pragma once

#include <string>

#include "hidden_objects/utils/Alignment.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rectangle.h"

namespace hidden_objects::utils {

/// Scales pictures to cover or to fit a rectangle.
class DisplayUtils {
public:
    /// The transform (uniform scale, then translation) that makes a picture of the object's
    /// unscaled size cover (fillRect) or fit inside the rectangle, aligned by an Alignment
    /// code. GPU objects keep their own transform: the caller applies the result.
    static platform::gpu::Matrix fitIntoRect(const platform::gpu::DisplayObject& displayObject,
                                             const platform::gpu::Rectangle& rectangle,
                                             bool fillRect = true,
                                             const std::string& align = Alignment::MIDDLE);
    /// The same for a picture of w x h.
    static platform::gpu::Matrix fitSizeIntoRect(double w, double h,
                                                 const platform::gpu::Rectangle& rectangle,
                                                 bool fillRect = true,
                                                 const std::string& align = Alignment::MIDDLE);
    /// Scales gfx to cover the mask rectangle, centred on it; returns the scale factor.
    static double resizeToFill(platform::gpu::DisplayObject& gfx,
                               const platform::gpu::Rectangle& maskGFX);
};

}  // namespace hidden_objects::utils
