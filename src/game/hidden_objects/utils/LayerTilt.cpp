/*
 * Turns a layer towards target angles taken from one of two inputs, chosen at each start by
 * whether the accelerometer reports itself muted. The input handlers only write the target angles;
 * the frame handler reads them and moves the layer, so input and drawing may run at different
 * rates. The listeners share one set, which start() empties first, so a restart never doubles
 * them.
 */
#include "game/hidden_objects/utils/LayerTilt.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/touch/TouchEvent.h"
#include "platform/sensors/AccelerometerEvent.h"

namespace hidden_objects::utils {

LayerTilt::LayerTilt(double limit, double easing) : limit_(limit), easing_(easing) {}

void LayerTilt::start(platform::gpu::DisplayObject& owner, int32_t width, int32_t height,
                      std::function<platform::gpu::Container3D*()> layer) {
    stop();
    owner_ = &owner;
    width_ = width;
    height_ = height;
    layer_ = std::move(layer);
    acc_ = std::make_unique<platform::sensors::Accelerometer>(kUpdateIntervalMs);
    if (acc_->muted()) {
        listeners_ += owner.addEventListener(platform::gpu::TouchEvent::TOUCH,
                                             [this](auto& e) { onHover(e); });
    } else {
        listeners_ += acc_->addEventListener(platform::sensors::AccelerometerEvent::UPDATE,
                                             [this](auto& e) { onReading(e); });
    }
    listeners_ += owner.addEventListener(platform::gpu::DisplayObject::ENTER_FRAME,
                                         [this](auto&) { turnLayer(); });
}

void LayerTilt::stop() {
    // The listeners go before the sensor is destroyed. Target angles and rest position stay, so a
    // later start goes on from them.
    listeners_.removeAll();
    acc_.reset();
}

void LayerTilt::onHover(platform::events::Event& e) {
    const auto& touches = static_cast<platform::gpu::TouchEvent&>(e);
    const auto* touch = touches.getTouch(*owner_, platform::gpu::TouchPhase::Hover);
    if (!touch || width_ <= 0 || height_ <= 0)
        return;
    // From -limit at the left (bottom) edge to +limit at the right (top) one.
    yRot_ = -limit_ + 2 * limit_ * (touch->global.x / width_);
    // With a limit of 10, a height of 800 and y at 200, the target is -10 + 20 * 0.75 = 5.
    xRot_ = -limit_ + 2 * limit_ * (1 - touch->global.y / height_);
}

void LayerTilt::onReading(platform::events::Event& e) {
    const auto& reading = static_cast<platform::sensors::AccelerometerEvent&>(e);
    // The first reading (while a base is NaN or 0) becomes the rest position.
    if (std::isnan(baseX_) || baseX_ == 0)
        baseX_ = reading.accelerationX;
    if (std::isnan(baseY_) || baseY_ == 0)
        baseY_ = reading.accelerationY;
    xRot_ = std::clamp(-(reading.accelerationY - baseY_), -limit_, limit_);
    yRot_ = std::clamp(-(reading.accelerationX - baseX_), -limit_, limit_);
}

void LayerTilt::turnLayer() {
    auto* layer = layer_ ? layer_() : nullptr;
    // A zero target leaves the layer where it is.
    if (!layer || xRot_ == 0 || yRot_ == 0)
        return;
    // The step shrinks as the layer nears its target: from 0 towards 9 with an easing of 3 it goes
    // to 3, then 5, then 6.33.
    layer->setRotationX(layer->rotationX() + (xRot_ - layer->rotationX()) / easing_);
    layer->setRotationY(layer->rotationY() + (yRot_ - layer->rotationY()) / easing_);
}

}  // namespace hidden_objects::utils
