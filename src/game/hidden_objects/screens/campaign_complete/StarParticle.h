#pragma once

#include <memory>

#include "platform/gpu/display/Image.h"

namespace hidden_objects::screens::campaign_complete {

/// One spark of the finale's fountain: launched upward from the fountain's origin with a
/// random life, tint, size, speed and spin, pulled down by gravity; in its last fifth of a
/// second it flares white and shrinks away.
class StarParticle : public platform::gpu::Image {
public:
    static constexpr double BURN_BELOW = 0.2;
    static constexpr double BURN_GROWTH = 1.5;
    static constexpr double SHRINK_PER_SECOND = 2;
    static constexpr uint32_t WHITE = 0xFFFFFF;

    explicit StarParticle(std::shared_ptr<platform::gpu::Texture> texture);
    std::string className() const override {
        return "hidden_objects.screens.campaign_complete.StarParticle";
    }

    bool enabled() const { return _enabled; }
    /// True launches the spark; false hides it.
    void setEnabled(bool on);
    void advanceTime(double dt);
    bool burning() const { return _burn; }

    double _ttl = 0;
    double _speedX = 0;
    double _speedY = 0;
    double _rotationSpeed = 0;

private:
    void launch();

    bool _enabled = false;
    bool _burn = false;
    double _gravity;
};

}  // namespace hidden_objects::screens::campaign_complete
