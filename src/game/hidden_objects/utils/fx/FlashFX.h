#pragma once

#include <functional>
#include <memory>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/filters/ColorMatrixFilter.h"

namespace hidden_objects::utils::fx {

/// Lights an object up at once and eases the light out, keeping a hue rotation. Making it
/// starts the effect; the tween holds it until the end.
class FlashFX : public std::enable_shared_from_this<FlashFX> {
public:
    /// Starts a flash of mc and gives the effect (callers need not keep it).
    static std::shared_ptr<FlashFX> create(std::shared_ptr<platform::gpu::DisplayObject> mc,
                                           double duration = 0.6, double brightnessLevel = 0.9,
                                           std::function<void()> onFinished = nullptr,
                                           double hueShift = 0);

    double brightness() const { return _brightness; }
    /// Rebuilds the filter: the hue rotation, then the brightness; the object's only filter.
    void setBrightness(double b);

    double hueShift = 0;
    double _brightness = 0;
    std::shared_ptr<platform::gpu::ColorMatrixFilter> colorMatrixFilter;
    std::weak_ptr<platform::gpu::DisplayObject> mc;
    std::function<void()> onFinished;

private:
    FlashFX(std::shared_ptr<platform::gpu::DisplayObject> mc, std::function<void()> onFinished,
            double hueShift);
    void start(double duration, double brightnessLevel);
    void finish();
};

}  // namespace hidden_objects::utils::fx
