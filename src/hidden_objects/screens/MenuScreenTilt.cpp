#include <algorithm>
#include <cmath>

#include "hidden_objects/screens/MenuScreen.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/sensors/AccelerometerEvent.h"

namespace hidden_objects::screens {

void MenuScreen::init3D(std::shared_ptr<platform::gpu::Container3D> layer) {
    if (auto* s = stage())
        s->setFieldOfView(TILT_FIELD_OF_VIEW);
    use3D = true;
    if (layer) {
        // A layer placed at the origin stays in place and turns about the screen centre.
        layer->setPivotX(halfWid);
        layer->setPivotY(halfHei);
        layer->setX(halfWid);
        layer->setY(halfHei);
    }
    detachTilt();
    acc = std::make_unique<platform::sensors::Accelerometer>(accReqUpdateInterval);
    mouseInputMode = acc->muted();
    if (mouseInputMode) {
        tiltListeners_ += addEventListener(platform::gpu::TouchEvent::TOUCH,
                                           [this](auto& e) { updateViaMouse(e); });
    } else {
        tiltListeners_ += acc->addEventListener(platform::sensors::AccelerometerEvent::UPDATE,
                                                [this](auto& e) { updateViaAcc(e); });
    }
    tiltListeners_ += addEventListener(ENTER_FRAME, [this](auto&) { applyRotation(); });
}

void MenuScreen::detachTilt() {
    tiltListeners_.removeAll();
    acc.reset();
}

void MenuScreen::updateViaMouse(platform::events::Event& e) {
    const auto& touches = static_cast<platform::gpu::TouchEvent&>(e);
    const auto* touch = touches.getTouch(*this, platform::gpu::TouchPhase::Hover);
    if (!touch || wid <= 0 || hei <= 0)
        return;
    const double nx = touch->global.x / wid;
    const double ny = 1 - touch->global.y / hei;
    yRot = -TILT_LIMIT + 2 * TILT_LIMIT * nx;
    xRot = -TILT_LIMIT + 2 * TILT_LIMIT * ny;
}

void MenuScreen::updateViaAcc(platform::events::Event& e) {
    const auto& reading = static_cast<platform::sensors::AccelerometerEvent&>(e);
    // The first reading after the tilt starts is the rest position.
    if (std::isnan(baseAccelerationX) || baseAccelerationX == 0)
        baseAccelerationX = reading.accelerationX;
    if (std::isnan(baseAccelerationY) || baseAccelerationY == 0)
        baseAccelerationY = reading.accelerationY;
    const double dx = reading.accelerationX - baseAccelerationX;
    const double dy = reading.accelerationY - baseAccelerationY;
    xRot = std::clamp(-dy, -TILT_LIMIT, TILT_LIMIT);
    yRot = std::clamp(-dx, -TILT_LIMIT, TILT_LIMIT);
}

void MenuScreen::applyRotation() {
    if (!buttonLevel || xRot == 0 || yRot == 0)
        return;
    buttonLevel->setRotationX(buttonLevel->rotationX() +
                              (xRot - buttonLevel->rotationX()) / ROTATION_EASING);
    buttonLevel->setRotationY(buttonLevel->rotationY() +
                              (yRot - buttonLevel->rotationY()) / ROTATION_EASING);
}

}  // namespace hidden_objects::screens
