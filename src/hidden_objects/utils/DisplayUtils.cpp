/*
 * Computes how to scale and place a picture against a rectangle without distorting it. One path
 * returns a matrix and touches no object: it picks one scale for both axes, then shifts the
 * picture by the share of the excess that the alignment code asks for. The other path writes size
 * and position straight into the object, always covering and centring.
 */
#include "hidden_objects/utils/DisplayUtils.h"

#include <algorithm>

#include "hidden_objects/utils/IntConversion.h"

namespace hidden_objects::utils {

namespace {

bool isOneOf(const std::string& code, const char* a, const char* b, const char* c) {
    return code == a || code == b || code == c;
}

// How far the scaled picture reaches past the rectangle on the side the code does not align.
double overshoot(const std::string& code, double excess, const char* nearA, const char* nearB,
                 const char* nearC, const char* farA, const char* farB, const char* farC) {
    // A near code keeps the leading edges together, a far code the trailing edges. Any other code,
    // unknown ones included, centres on this axis. TOP, for instance, is neither near nor far
    // horizontally.
    if (isOneOf(code, nearA, nearB, nearC))
        return 0;
    if (isOneOf(code, farA, farB, farC))
        return excess;
    return excess / 2;
}

}  // namespace

platform::gpu::Matrix DisplayUtils::fitIntoRect(const platform::gpu::DisplayObject& displayObject,
                                                const platform::gpu::Rectangle& rectangle,
                                                bool fillRect, const std::string& align) {
    // Dividing by the current scale recovers the unscaled size, so both scales must be non-zero.
    return fitSizeIntoRect(displayObject.width() / displayObject.scaleX(),
                           displayObject.height() / displayObject.scaleY(), rectangle, fillRect,
                           align);
}

platform::gpu::Matrix DisplayUtils::fitSizeIntoRect(double w, double h,
                                                    const platform::gpu::Rectangle& rectangle,
                                                    bool fillRect, const std::string& align) {
    const double sx = rectangle.width / w;
    const double sy = rectangle.height / h;
    const bool objectWider = w / h >= rectangle.width / rectangle.height;
    // Covering takes the larger of the two scales, fitting the smaller. For a 200 x 100 picture
    // and a 100 x 100 rectangle, sx is 0.5 and sy is 1: covering uses 1, fitting 0.5.
    const double s = (objectWider == fillRect) ? sy : sx;
    const double ox = overshoot(align, w * s - rectangle.width, Alignment::LEFT,
                                Alignment::TOP_LEFT, Alignment::BOTTOM_LEFT, Alignment::RIGHT,
                                Alignment::TOP_RIGHT, Alignment::BOTTOM_RIGHT);
    const double oy = overshoot(align, h * s - rectangle.height, Alignment::TOP,
                                Alignment::TOP_LEFT, Alignment::TOP_RIGHT, Alignment::BOTTOM,
                                Alignment::BOTTOM_LEFT, Alignment::BOTTOM_RIGHT);
    // The excess is negative when the picture is smaller than the rectangle, so subtracting it
    // moves the picture inwards. The 200 x 100 picture fitted at 0.5 is 50 high; centred, oy is
    // -25 and it sits 25 below the rectangle's y.
    return {s, 0, 0, s, rectangle.x - ox, rectangle.y - oy};
}

double DisplayUtils::resizeToFill(platform::gpu::DisplayObject& gfx,
                                  const platform::gpu::Rectangle& maskGFX) {
    const double s = std::max(maskGFX.width / gfx.width(), maskGFX.height / gfx.height());
    // Both sizes are worked out before either setter runs, so they come from the same original
    // size. The position below uses these whole-number sizes, while the returned factor stays
    // unrounded.
    const double newWidth = toInt32(gfx.width() * s);
    const double newHeight = toInt32(gfx.height() * s);
    gfx.setWidth(newWidth);
    gfx.setHeight(newHeight);
    gfx.setX(toInt32(maskGFX.x + (maskGFX.width - newWidth) / 2));
    gfx.setY(toInt32(maskGFX.y + (maskGFX.height - newHeight) / 2));
    return s;
}

}  // namespace hidden_objects::utils
