/*
 * Tilts an overlay's content in 3D after the accelerometer, or after the hovering pointer when the
 * sensor is muted. init3D() centres the pivot and connects the input. The input handlers only set
 * the target angles xRot and yRot, and a per-frame listener eases the content towards them.
 */
#include "hidden_objects/overlays/Overlay.h"
#include "hidden_objects/utils/IntConversion.h"
#include "hidden_objects/utils/Tilt.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/sensors/AccelerometerEvent.h"

namespace hidden_objects::overlays {

namespace tilt = utils::tilt;

using utils::toInt32;

void Overlay::init3D() {
    if (auto* s = stage())
        s->setFieldOfView(TILT_FIELD_OF_VIEW);
    use3D = true;
    if (contentLevel) {
        const int32_t hw = toInt32(contentLevel->width() / 2);
        const int32_t hh = toInt32(contentLevel->height() / 2);
        const int32_t x0 = toInt32(contentLevel->x());
        const int32_t y0 = toInt32(contentLevel->y());
        // The pivot moves to the centre so that the content turns about its middle, and the
        // position moves by the same amount to keep it in place. Content 480 wide at x = 0 gets a
        // pivot and an x of 240; without the shift it would jump left by 240.
        contentLevel->setPivotX(hw);
        contentLevel->setPivotY(hh);
        contentLevel->setX(x0 + hw);
        contentLevel->setY(y0 + hh);
    }
    // A repeated init3D() would otherwise leave the old listeners connected beside the new ones.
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

void Overlay::detachTilt() {
    // The listeners go first, because one of them may be registered on the accelerometer that is
    // destroyed next.
    tiltListeners_.removeAll();
    acc.reset();
}

void Overlay::updateViaMouse(platform::events::Event& e) {
    const auto& touches = static_cast<platform::gpu::TouchEvent&>(e);
    const auto* touch = touches.getTouch(*this, platform::gpu::TouchPhase::Hover);
    // Without a hovering pointer the last target angles stay. The size test keeps the division
    // below from dividing by zero.
    if (!touch || wid <= 0 || hei <= 0)
        return;
    // Both values are shares of the panel, with y counted from the bottom: a pointer at y = 200 of
    // 800 gives 0.75.
    tilt::fromHover(touch->global.x / wid, 1 - touch->global.y / hei, TILT_LIMIT, xRot, yRot);
}

void Overlay::updateViaAcc(platform::events::Event& e) {
    const auto& reading = static_cast<platform::sensors::AccelerometerEvent&>(e);
    tilt::fromReading(reading.accelerationX, reading.accelerationY, TILT_LIMIT, baseAccelerationX,
                      baseAccelerationY, xRot, yRot);
}

void Overlay::applyRotation() {
    if (contentLevel)
        tilt::ease(*contentLevel, xRot, yRot, ROTATION_EASING);
}

}  // namespace hidden_objects::overlays
