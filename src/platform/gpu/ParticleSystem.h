#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/Animatable.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/ParticleConfig.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

/// Particles of one texture, emitted and moved as an emitter description says, advanced by
/// an animation clock while it is added there. Particles live in the system's own space; the
/// emitter is a point in it. Dispatches "complete" once emission has ended and the last
/// particle is gone. Random numbers come from the process's source.
class ParticleSystem : public DisplayObject, public Animatable {
  public:
    static constexpr const char* COMPLETE = "complete";

    ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture);

    std::string className() const override { return "platform.gpu.ParticleSystem"; }

    /// Emits for seconds; negative takes the description's duration (which may be for ever).
    void start(double seconds = -1);
    /// Stops emitting; the particles in flight live on unless cleared.
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    bool isEmitting() const { return emitting_; }
    int numParticles() const { return static_cast<int>(particles_.size()); }

    double emitterX() const { return emitter_.x; }
    void setEmitterX(double x) { emitter_.x = x; }
    double emitterY() const { return emitter_.y; }
    void setEmitterY(double y) { emitter_.y = y; }
    /// The description, to be adjusted (sizes scaled to the screen, say).
    ParticleConfig& config() { return config_; }

    void advanceTime(double seconds) override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Batcher& batcher) override;

  private:
    struct Particle {
        Point position, start, velocity;
        double radialAcceleration, tangentialAcceleration;
        double radius, radiusDelta, angle, angleDelta;
        double rotation, rotationDelta;
        double size, sizeDelta;
        ColorRgba color, colorDelta;
        double age, lifespan;
    };

    void emit();
    void move(Particle& p, double dt) const;

    ParticleConfig config_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    Point emitter_;
    bool emitting_ = false;
    bool forever_ = false;
    double emitTimeLeft_ = 0;
    double sinceEmit_ = 0;
    bool hadParticles_ = false;
};

}  // namespace platform::gpu
