#pragma once

#include <memory>

#include "platform/gpu/display/Image.h"

namespace hidden_objects::utils::fx {

/// One speck of the gallery's dust: it drifts slowly, fades in and out over half a turn of
/// its phase, and shifts with the gallery's tilt by its depth; when the phase has run out it
/// starts again somewhere else.
class Gallery3DParticle : public platform::gpu::Image {
public:
    static constexpr uint32_t TINT = 0xFFFF8C;
    static constexpr double MAX_SPEED = 20;
    static constexpr double DEPTH = 0.05;

    Gallery3DParticle(std::shared_ptr<platform::gpu::Texture> texture, double screenWidth,
                      double screenHeight);
    std::string className() const override { return "hidden_objects.utils.fx.Gallery3DParticle"; }

    /// Moves on by dt seconds and shows itself shifted by the tilt targets.
    void update(double dt, double xDisplace, double yDisplace);

    double _a = 0;
    double _aSpeed = 0;
    double _speedX = 0;
    double _speedY = 0;
    double _x = 0;
    double _y = 0;
    double _distanceCamera = 0;

private:
    void init(bool first);

    double screenWidth_;
    double screenHeight_;
};

}  // namespace hidden_objects::utils::fx
