/*
 * Computes the scale and offset that lay a picture over a rectangle, either covering it or staying
 * inside it. Both fitIntoRect overloads and createThumb reduce their input to a plain width and
 * height and leave the arithmetic to fitSizeIntoRect, which asks overshoot once per axis how far
 * to shift for the alignment. The resize methods work apart from that: they change the GPU object
 * itself and centre it, without alignment codes. Sizes used as divisors must not be zero.
 */
#include "game/hidden_objects/utils/DisplayUtils.h"

#include <algorithm>
#include <typeinfo>

#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/Group.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::utils {

namespace {

bool isOneOf(const std::string& code, const char* a, const char* b, const char* c) {
    return code == a || code == b || code == c;
}

// How far the scaled picture reaches past the rectangle on the side the code does not align.
double overshoot(const std::string& code, double excess, const char* nearA, const char* nearB,
                 const char* nearC, const char* farA, const char* farB, const char* farC) {
    if (isOneOf(code, nearA, nearB, nearC))
        return 0;
    if (isOneOf(code, farA, farB, farC))
        return excess;
    // Codes that name neither side of this axis end here, so LEFT still centres vertically. When
    // fitting inside, excess is negative: -50 gives -25, and subtracting that moves the picture 25
    // inwards.
    return excess / 2;
}

// Scales gfx by s and centres it on a maskWidth x maskHeight rectangle at the origin.
void scaleAndCentre(platform::gpu::DisplayObject& gfx, double s, double maskWidth,
                    double maskHeight) {
    gfx.setWidth(gfx.width() * s);
    gfx.setHeight(gfx.height() * s);
    // Position comes after size because width() is read again here: a picture now 200 wide on a
    // 100 wide mask gets x = -50.
    gfx.setX((maskWidth - gfx.width()) / 2);
    gfx.setY((maskHeight - gfx.height()) / 2);
}

}  // namespace

platform::gpu::Matrix DisplayUtils::fitIntoRect(const platform::gpu::DisplayObject& displayObject,
                                                const platform::gpu::Rectangle& rectangle,
                                                bool fillRect, const std::string& align) {
    // Dividing by the current scale recovers the unscaled size: 50 wide at scale 0.5 counts as
    // 100. Neither scale may be 0.
    return fitSizeIntoRect(displayObject.width() / displayObject.scaleX(),
                           displayObject.height() / displayObject.scaleY(), rectangle, fillRect,
                           align);
}

platform::gpu::Matrix DisplayUtils::fitIntoRect(platform::classic::Node& displayObject,
                                                const platform::gpu::Rectangle& rectangle,
                                                bool fillRect, const std::string& align,
                                                bool applyTransform) {
    const auto content = displayObject.contentBounds();
    auto m = fitSizeIntoRect(content.width, content.height, rectangle, fillRect, align);
    if (applyTransform) {
        // The matrix holds scale and translation only, so an earlier rotation has to be cleared
        // for the object to match it.
        displayObject.setRotation(0);
        displayObject.setScaleX(m.a);
        displayObject.setScaleY(m.d);
        displayObject.setPosition(m.tx, m.ty);
    }
    return m;
}

std::shared_ptr<platform::classic::Node> DisplayUtils::duplicateDisplayObject(
    const platform::classic::Node& target, bool autoAdd) {
    using namespace platform::classic;
    // typeid compares the exact dynamic class, so an object of a class derived from Group, for
    // instance, matches no branch and yields null.
    const std::type_info& kind = typeid(target);
    std::shared_ptr<Node> copy;
    if (kind == typeid(ShapeNode))
        copy = std::make_shared<ShapeNode>();
    else if (kind == typeid(ImageNode))
        copy = std::make_shared<ImageNode>();
    else if (kind == typeid(TextBox))
        copy = std::make_shared<TextBox>();
    else if (kind == typeid(Group))
        copy = std::make_shared<Group>();
    if (!copy) {
        platform::runtime::Log::debug("DisplayUtils: cannot duplicate a " + target.className());
        return nullptr;
    }
    copy->setPosition(target.x(), target.y());
    copy->setScaleX(target.scaleX());
    copy->setScaleY(target.scaleY());
    copy->setRotation(target.rotation());
    copy->setAlpha(target.alpha());
    copy->setEffects(target.effects());
    if (autoAdd && target.parent())
        target.parent()->addChild(copy);
    return copy;
}

platform::gpu::Matrix DisplayUtils::fitSizeIntoRect(double w, double h,
                                                    const platform::gpu::Rectangle& rectangle,
                                                    bool fillRect, const std::string& align) {
    const double sx = rectangle.width / w;
    const double sy = rectangle.height / h;
    const bool objectWider = w / h >= rectangle.width / rectangle.height;
    // Covering needs the larger ratio, fitting the smaller. For 200 x 100 on 100 x 100, sx is 0.5
    // and sy is 1: covering takes 1 and overshoots the width by 100, fitting takes 0.5 and leaves
    // 50 of the height free.
    const double s = (objectWider == fillRect) ? sy : sx;
    const double ox = overshoot(align, w * s - rectangle.width, Alignment::LEFT,
                                Alignment::TOP_LEFT, Alignment::BOTTOM_LEFT, Alignment::RIGHT,
                                Alignment::TOP_RIGHT, Alignment::BOTTOM_RIGHT);
    const double oy = overshoot(align, h * s - rectangle.height, Alignment::TOP,
                                Alignment::TOP_LEFT, Alignment::TOP_RIGHT, Alignment::BOTTOM,
                                Alignment::BOTTOM_LEFT, Alignment::BOTTOM_RIGHT);
    return {s, 0, 0, s, rectangle.x - ox, rectangle.y - oy};
}

double DisplayUtils::resizeToFill(platform::gpu::DisplayObject& gfx,
                                  const platform::gpu::Rectangle& maskGFX) {
    const double s = std::max(maskGFX.width / gfx.width(), maskGFX.height / gfx.height());
    // Size and position become whole numbers, while the returned factor stays unrounded, so it can
    // differ slightly from the scale really applied.
    const double newWidth = toInt32(gfx.width() * s);
    const double newHeight = toInt32(gfx.height() * s);
    gfx.setWidth(newWidth);
    gfx.setHeight(newHeight);
    gfx.setX(toInt32(maskGFX.x + (maskGFX.width - newWidth) / 2));
    gfx.setY(toInt32(maskGFX.y + (maskGFX.height - newHeight) / 2));
    return s;
}

double DisplayUtils::resizeToFillBitmap(platform::gpu::DisplayObject& bmp, double maskWidth,
                                        double maskHeight, bool shrinkOnly) {
    double s = std::max(maskWidth / bmp.width(), maskHeight / bmp.height());
    // With the cap a small picture no longer covers the mask: 50 x 50 on 100 x 100 keeps its size
    // and is centred at 25, 25.
    if (shrinkOnly)
        s = std::min(s, 1.0);
    scaleAndCentre(bmp, s, maskWidth, maskHeight);
    return s;
}

void DisplayUtils::resizeToFit(platform::gpu::DisplayObject& bmp, double maskWidth,
                               double maskHeight, bool shrinkOnly) {
    double s = std::min(maskWidth / bmp.width(), maskHeight / bmp.height());
    if (shrinkOnly)
        s = std::min(s, 1.0);
    scaleAndCentre(bmp, s, maskWidth, maskHeight);
}

std::shared_ptr<platform::classic::ImageNode> DisplayUtils::createThumb(
    const platform::classic::Node& image, int width, int height, const std::string& align,
    bool smooth) {
    // Sizes below 1 are raised to 1, and an image without content leaves the canvas plain black.
    auto canvas = std::make_shared<platform::classic::Canvas>(
        std::max(1, width), std::max(1, height), false, 0xFF000000);
    const auto size = image.contentBounds();
    if (size.width > 0 && size.height > 0) {
        const auto m =
            fitSizeIntoRect(size.width, size.height,
                            {0, 0, double(canvas->width()), double(canvas->height())}, true, align);
        // Content need not start at the origin, so its scaled offset is taken out: with size.x =
        // -10, scale 1 and tx = -50 the translation is -40, which puts the left edge at -50 as
        // computed.
        canvas->draw(image, {m.a, m.b, m.c, m.d, m.tx - size.x * m.a, m.ty - size.y * m.d}, smooth);
    }
    return std::make_shared<platform::classic::ImageNode>(std::move(canvas), smooth);
}

}  // namespace hidden_objects::utils
