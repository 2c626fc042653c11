#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/sensors/Accelerometer.h"

namespace hidden_objects::utils {

/// The tilt the overlays and the menu screens give a layer. Started, it takes its target
/// angles from the pointer hovering over the owner or, where the device has one, from the
/// accelerometer, and each frame the owner enters it turns the layer a step towards them.
/// Stopped or gone, it listens to nothing.
class LayerTilt {
public:
    /// Angles stay within limit; each frame the layer turns 1/easing of the way.
    LayerTilt(double limit, double easing);
    LayerTilt(const LayerTilt&) = delete;
    LayerTilt& operator=(const LayerTilt&) = delete;

    /// Starts over on the owner. The pointer is measured against a screen of width by height;
    /// layer() is the layer to turn, asked each frame (none turns nothing).
    void start(platform::gpu::DisplayObject& owner, int32_t width, int32_t height,
               std::function<platform::gpu::Container3D*()> layer);
    void stop();

    double x() const { return xRot_; }
    double y() const { return yRot_; }

private:
    static constexpr int32_t kUpdateIntervalMs = 150;

    void onHover(platform::events::Event& e);
    void onReading(platform::events::Event& e);
    void turnLayer();

    double limit_;
    double easing_;
    platform::gpu::DisplayObject* owner_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::function<platform::gpu::Container3D*()> layer_;
    std::unique_ptr<platform::sensors::Accelerometer> acc_;
    double xRot_ = 0;
    double yRot_ = 0;
    double baseX_ = std::numeric_limits<double>::quiet_NaN();
    double baseY_ = std::numeric_limits<double>::quiet_NaN();
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::utils
