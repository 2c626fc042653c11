#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/particles/ParticleSystem.h"
#include "platform/gpu/render/BatchKey.h"
#include "platform/gpu/render/QuadVertices.h"
#include "platform/gpu/texture/Smoothing.h"
#include "platform/gpu/texture/Texture.h"

namespace platform::gpu::particles {

/// A particle effect in the display tree: it shows the live particles of its system as
/// quads of one texture, drawn in one batch with the description's blend factors. Its owner
/// adds it to an animation clock, which moves the particles on; once disposed it advances no
/// more and leaves that clock at the clock's next advance. Particles live in this object's
/// space, and the emitter is a point in it. Dispatches "complete" as its system does.
class ParticleDisplay : public DisplayObject, public Animatable {
public:
    static constexpr const char* COMPLETE = ParticleSystem::COMPLETE;

    /// A null texture draws nothing.
    ParticleDisplay(EmitterDescription description, std::shared_ptr<Texture> texture);

    std::string className() const override { return "platform.gpu.particles.ParticleDisplay"; }

    /// Emits for a number of seconds, or without end when none or negative.
    void start(std::optional<double> duration = std::nullopt);
    /// Stops emitting; the particles in flight play out, or vanish at once when cleared.
    void stop(bool clearParticles = false);
    bool isEmitting() const { return system_.isEmitting(); }
    size_t numParticles() const { return system_.numParticles(); }

    double emitterX() const { return system_.description().emitterX; }
    void setEmitterX(double x) { system_.description().emitterX = x; }
    double emitterY() const { return system_.description().emitterY; }
    void setEmitterY(double y) { system_.description().emitterY = y; }
    /// The description in use, to be adjusted while it runs (sizes scaled to the screen).
    EmitterDescription& description() { return system_.description(); }
    /// The model that moves the particles.
    const ParticleSystem& system() const { return system_; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);
    Smoothing smoothing() const { return smoothing_; }
    void setSmoothing(Smoothing s);

    /// The factors the particles are drawn with: the description's, made fit for the
    /// premultiplied pixels the renderer blends.
    BlendFactors blendFactors() const;

    void advanceTime(double seconds) override;
    bool isFinished() const override { return disposed_; }

    /// The area the live particles cover; empty at the emitter when there are none.
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Batcher& painter) override;
    /// Stops and clears the particles, drops the listeners and the texture.
    void dispose() override;

private:
    QuadVertices particleQuad(const Particle& p) const;

    ParticleSystem system_;
    std::shared_ptr<Texture> texture_;
    Smoothing smoothing_ = Smoothing::Bilinear;
    bool disposed_ = false;
};

}  // namespace platform::gpu::particles
