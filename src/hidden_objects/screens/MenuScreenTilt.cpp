/*
 * Tilts the menu's button layer after the device or the pointer. Setup picks one input source, the
 * accelerometer or, if that is muted, hover touches. The input handlers just store target angles
 * in xRot and yRot, and a separate frame handler eases the layer towards them, so movement stays
 * smooth however often input arrives.
 */
#include "hidden_objects/screens/MenuScreen.h"
#include "hidden_objects/utils/Tilt.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/sensors/AccelerometerEvent.h"

namespace hidden_objects::screens {

namespace tilt = utils::tilt;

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
    // Drops the listeners of an earlier setup; without this a second call would handle input and
    // ease the layer twice a frame.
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
    // Listeners go first, because one of them may be registered on the accelerometer freed next.
    tiltListeners_.removeAll();
    acc.reset();
}

void MenuScreen::updateViaMouse(platform::events::Event& e) {
    const auto& touches = static_cast<platform::gpu::TouchEvent&>(e);
    const auto* touch = touches.getTouch(*this, platform::gpu::TouchPhase::Hover);
    // Keeps the last target when nothing hovers, and guards the divisions below against an unset
    // size.
    if (!touch || wid <= 0 || hei <= 0)
        return;
    // The vertical share counts from the bottom: on a 480 by 800 screen, a pointer at (120, 200)
    // gives 0.25 and 0.75.
    tilt::fromHover(touch->global.x / wid, 1 - touch->global.y / hei, TILT_LIMIT, xRot, yRot);
}

void MenuScreen::updateViaAcc(platform::events::Event& e) {
    const auto& reading = static_cast<platform::sensors::AccelerometerEvent&>(e);
    tilt::fromReading(reading.accelerationX, reading.accelerationY, TILT_LIMIT, baseAccelerationX,
                      baseAccelerationY, xRot, yRot);
}

void MenuScreen::applyRotation() {
    if (buttonLevel)
        tilt::ease(*buttonLevel, xRot, yRot, ROTATION_EASING);
}

}  // namespace hidden_objects::screens
