/*
 * Makes pictures from named textures, places them in containers, moves objects between containers
 * and picks the animation clock. Both adding functions obtain the picture through image and end in
 * place; the centring one sets the pivot first, before scale and rotation are applied. Apart from
 * the fallback clock, nothing is kept between calls.
 */
#include "game/hidden_objects/ui/slots/DisplayHelper.h"

#include <cmath>

#include "game/hidden_objects/Root.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Log.h"

namespace hidden_objects::ui::slots {

// Truncation goes towards zero: 12.9 becomes 12 and -3.7 becomes -3.
void DisplayHelper::setPos(Object& object, double x, double y) {
    object.setX(std::trunc(x));
    object.setY(std::trunc(y));
}

// The pivot is computed from the size at the time of the call and does not follow a later change
// of texture.
void DisplayHelper::centerPivot(Object& object) {
    object.setPivotX(object.width() / 2);
    object.setPivotY(object.height() / 2);
}

// A missing asset manager is treated like an unknown name. The result is a picture object in
// either case, so callers here use it without a null check.
std::shared_ptr<DisplayHelper::Image> DisplayHelper::image(const std::string& texture) {
    auto found = Root::assets ? Root::assets->getTexture(texture) : nullptr;
    if (!found)
        platform::runtime::Log::debug("DisplayHelper: no texture \"" + texture + "\"");
    return std::make_shared<Image>(found);
}

std::shared_ptr<DisplayHelper::Image> DisplayHelper::createAndCenterImage(
    const std::string& texture) {
    auto picture = image(texture);
    centerPivot(*picture);
    return picture;
}

// Any negative index adds on top. Other values are passed on unchecked, unlike in changeParent.
void DisplayHelper::place(const std::shared_ptr<Image>& image, Container& container, double x,
                          double y, double scaleX, double scaleY, double rotation, int index) {
    image->setScaleX(scaleX);
    image->setScaleY(scaleY);
    image->setRotation(rotation);
    image->setX(x);
    image->setY(y);
    if (index < 0)
        container.addChild(image);
    else
        container.addChildAt(image, index);
}

std::shared_ptr<DisplayHelper::Image> DisplayHelper::createCenterAddImage(
    const std::string& texture, Container& container, double x, double y, double scaleX,
    double scaleY, double rotation, int index) {
    auto picture = createAndCenterImage(texture);
    place(picture, container, x, y, scaleX, scaleY, rotation, index);
    return picture;
}

std::shared_ptr<DisplayHelper::Image> DisplayHelper::createAddImage(const std::string& texture,
                                                                    Container& container, double x,
                                                                    double y, double scaleX,
                                                                    double scaleY, double rotation,
                                                                    int index) {
    auto picture = image(texture);
    place(picture, container, x, y, scaleX, scaleY, rotation, index);
    return picture;
}

// The choice is made anew on each call, so animations started on the standalone clock do not move
// to the display's clock once a runtime exists.
platform::gpu::AnimationClock& DisplayHelper::clock() {
    static platform::gpu::AnimationClock standalone;
    auto* runtime = platform::gpu::GpuRuntime::current();
    return runtime ? runtime->clock() : standalone;
}

void DisplayHelper::changeParent(const std::shared_ptr<Object>& object, Container& newParent,
                                 int index) {
    // The global point must be taken before the object is added, as that changes its parent. With
    // unscaled parents at (100, 50) and (30, 30), an object at (10, 20) stands at (110, 70) and
    // ends at (80, 40). Only the position is converted; scale and rotation keep their values.
    const auto global = object->parent()
                            ? object->parent()->localToGlobal({object->x(), object->y()})
                            : platform::gpu::Point{object->x(), object->y()};
    if (index < 0 || index > newParent.numChildren())
        newParent.addChild(object);
    else
        newParent.addChildAt(object, index);
    const auto local = newParent.globalToLocal(global);
    object->setX(local.x);
    object->setY(local.y);
}

}  // namespace hidden_objects::ui::slots
