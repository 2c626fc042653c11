#pragma once

#include <memory>
#include <string>

#include "game/hidden_objects/utils/Alignment.h"
#include "platform/classic/ImageNode.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/geom/Matrix.h"
#include "platform/gpu/geom/Rectangle.h"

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
    /// The same for an object of the native display; with applyTransform the result
    /// replaces the object's whole transform.
    static platform::gpu::Matrix fitIntoRect(platform::classic::Node& displayObject,
                                             const platform::gpu::Rectangle& rectangle,
                                             bool fillRect = true,
                                             const std::string& align = Alignment::MIDDLE,
                                             bool applyTransform = true);
    /// The same for a picture of w x h.
    static platform::gpu::Matrix fitSizeIntoRect(double w, double h,
                                                 const platform::gpu::Rectangle& rectangle,
                                                 bool fillRect = true,
                                                 const std::string& align = Alignment::MIDDLE);
    /// Scales gfx to cover the mask rectangle, centred on it; returns the scale factor.
    static double resizeToFill(platform::gpu::DisplayObject& gfx,
                               const platform::gpu::Rectangle& maskGFX);
    /// Scales bmp to cover maskWidth x maskHeight, centred on that rectangle at the origin;
    /// shrinkOnly never makes it larger than it was. Returns the scale factor.
    static double resizeToFillBitmap(platform::gpu::DisplayObject& bmp, double maskWidth,
                                     double maskHeight, bool shrinkOnly = false);
    /// The same with the scale that fits bmp inside the rectangle.
    static void resizeToFit(platform::gpu::DisplayObject& bmp, double maskWidth, double maskHeight,
                            bool shrinkOnly = true);
    /// A width x height picture on opaque black with image drawn to cover it, aligned by an
    /// Alignment code; the image itself is left as it is.
    /// A new, empty object of the target's class (a shape, bitmap, text field or container
    /// of the native display) with the target's position, scale, rotation, opacity and
    /// filters; added to the target's parent when autoAdd and it has one. Null, with a log
    /// line, for any other class.
    static std::shared_ptr<platform::classic::Node> duplicateDisplayObject(
        const platform::classic::Node& target, bool autoAdd = false);
    static std::shared_ptr<platform::classic::ImageNode> createThumb(
        const platform::classic::Node& image, int width, int height,
        const std::string& align = Alignment::MIDDLE, bool smooth = true);
};

}  // namespace hidden_objects::utils
