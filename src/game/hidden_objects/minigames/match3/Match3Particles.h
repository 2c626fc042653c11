#pragma once

#include <array>
#include <memory>

#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::minigames::match3 {

/// One glare of the pool: moves, falls, spins and pulses in size until its time runs out.
class Match3Particle : public platform::gpu::Image {
public:
    explicit Match3Particle(std::shared_ptr<platform::gpu::Texture> texture);
    std::string className() const override {
        return "hidden_objects.minigames.match3.Match3Particle";
    }

    void step(double dt);

    double speedX = 0;
    double speedY = 0;
    double rotationSpeed = 0;
    double ttl = 0;
    double gravity = 0;
    double zoomSpeed;
};

/// A fixed pool of 30 glares for sparkles and bursts; each use takes the next one in turn.
class Match3Particles : public platform::gpu::Sprite, public platform::gpu::Animatable {
public:
    static constexpr int kPoolSize = 30;

    Match3Particles();
    std::string className() const override {
        return "hidden_objects.minigames.match3.Match3Particles";
    }

    void shine(double x, double y);
    void explode(double x, double y, int count = 10);
    void advanceTime(double seconds) override;

    const Match3Particle& particle(int i) const { return *pool_[size_t(i)]; }
    int nextIndex() const { return next_; }

private:
    Match3Particle& take(double x, double y);

    std::array<std::shared_ptr<Match3Particle>, kPoolSize> pool_;
    int next_ = 0;
};

}  // namespace hidden_objects::minigames::match3
