#pragma once

#include <optional>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/gpu/particles/EmitterDescription.h"
#include "platform/gpu/particles/Particle.h"

namespace platform::gpu::particles {

/// The moving part of a particle effect: it emits, moves, colours and retires particles as an
/// animation clock advances it, and hands the live ones to the renderer as one plain array.
/// Random spreads come from runtime::Random. It sends "complete" once a timed emission has
/// run out and its last particle has died.
class ParticleSystem : public events::EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";

    explicit ParticleSystem(EmitterDescription description);

    /// The description in use; every field may be changed at any time.
    EmitterDescription& description() { return description_; }
    const EmitterDescription& description() const { return description_; }

    /// The width of the particle texture in display units, which particle scales refer to.
    void setTextureWidth(double width);

    /// Starts emitting for a number of seconds, or without end when none or negative.
    void start(std::optional<double> duration = std::nullopt);
    /// Stops emitting; the live particles play out, or vanish at once with clearParticles.
    /// No "complete" follows a stop.
    void stop(bool clearParticles = false);
    bool isEmitting() const { return emitting_; }

    /// Moves everything on by the given seconds (the animation clock's call).
    void advanceTime(double seconds);

    /// The live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    size_t numParticles() const { return particles_.size(); }

private:
    // What the renderer does not need to know of a particle.
    struct Motion {
        double age = 0.0;
        double life = 0.0;
        double startX = 0.0;
        double startY = 0.0;
        double velocityX = 0.0;
        double velocityY = 0.0;
        double radialAcceleration = 0.0;
        double tangentialAcceleration = 0.0;
        double radius = 0.0;
        double radiusDelta = 0.0;
        double angle = 0.0;
        double angleDelta = 0.0;
        double size = 0.0;
        double sizeDelta = 0.0;
        double rotationDelta = 0.0;
        ColorRgba color;
        ColorRgba colorDelta;
    };

    void advanceParticles(double seconds);
    void move(Particle& p, Motion& m, double seconds) const;
    void emit(double seconds);
    void spawn(double age);
    void keepWithinMaximum();

    EmitterDescription description_;
    double textureWidth_ = 1.0;
    std::vector<Particle> particles_;
    std::vector<Motion> motion_;
    bool emitting_ = false;
    std::optional<double> emissionLeft_;
    double dueParticles_ = 0.0;
    bool completePending_ = false;
};

}  // namespace platform::gpu::particles
