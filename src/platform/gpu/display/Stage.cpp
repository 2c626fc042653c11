/*
 * Forms the root of the display tree, where touches, wheel turns and frame time enter and are
 * passed on. Changes to size, colour or field of view ask for a redraw.
 */
#include "platform/gpu/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/gpu/touch/WheelEvent.h"

namespace platform::gpu {

Stage::Stage(double width, double height, uint32_t color)
    : stageWidth_(width),
      stageHeight_(height),
      color_(color),
      touches_(std::make_unique<TouchProcessor>(*this)) {}

// Defined here, where TouchProcessor is a complete type, as the unique_ptr needs to delete it.
Stage::~Stage() = default;

void Stage::handleTouch(int id, TouchPhase phase, double x, double y) {
    touches_->handleTouch(id, phase, x, y);
}

void Stage::handleWheel(double delta, double x, double y) {
    Point at{x, y};
    // Locking the hit object keeps it alive while its listeners run; without a shared owner the
    // lock is null and the stage dispatches instead.
    DisplayObject* hit = hitTest(at, true);
    // A pointer off the stage still turns the wheel for whatever listens on the stage.
    std::shared_ptr<DisplayObject> target = hit ? hit->weak_from_this().lock() : nullptr;
    WheelEvent event(delta, at);
    if (target)
        target->dispatchEvent(event);
    else
        dispatchEvent(event);
}

void Stage::setStageSize(double width, double height) {
    stageWidth_ = width;
    stageHeight_ = height;
    setRequiresRedraw();
}

void Stage::setColor(uint32_t c) {
    color_ = c;
    setRequiresRedraw();
}

void Stage::setFieldOfView(double radians) {
    fieldOfView_ = radians;
    setRequiresRedraw();
}

double Stage::focalLength(double stageWidth, double fieldOfView) {
    // The clamp keeps the tangent away from zero and from its pole at a quarter turn. A width of
    // 800 and an angle of 1.0 give about 732.
    return stageWidth / (2 * std::tan(std::clamp(fieldOfView, 0.01, 3.1) / 2));
}

Vector3D Stage::cameraPosition() const {
    return {stageWidth_ / 2, stageHeight_ / 2, -focalLength(stageWidth_, fieldOfView_)};
}

void Stage::advanceTime(double seconds) {
    frameListeners_.dispatch(seconds);
}

DisplayObject* Stage::hitTest(Point local, bool forTouch) {
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local, forTouch))
        return hit;
    return Rectangle{0, 0, stageWidth_, stageHeight_}.contains(local.x, local.y) ? this : nullptr;
}

}  // namespace platform::gpu
