/*
 * Shows a particle system as a display object. Each time step advances the system and marks the
 * vertices dirty when particles were or are alive; rendering then turns each visible particle into
 * a textured quad and hands it to the batcher. The texture links the two sides, since the system
 * must know its width to go with the particle scales. Disposal ends the stepping and lets the
 * texture go.
 */
#include "platform/gpu/particles/ParticleDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/geom/TurnedSpace.h"
#include "platform/gpu/render/Batcher.h"

namespace platform::gpu::particles {

namespace {

uint32_t rgb(const Particle& p) {
    auto channel = [](double v) {
        // Adding 0.5 rounds to nearest, so 0.5 gives 128. Without the clamp a channel above 1
        // would spill into its neighbour's bits.
        return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
    };
    return channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
}

}  // namespace

ParticleDisplay::ParticleDisplay(EmitterDescription description, std::shared_ptr<Texture> texture)
    : system_(std::move(description)) {
    // Going through setTexture also gives the system the texture's width.
    setTexture(std::move(texture));
    // The system is a member, so the listener cannot outlive this object.
    system_.addEventListener(ParticleSystem::COMPLETE,
                             [this](events::Event&) { dispatchEventWith(COMPLETE); });
}

void ParticleDisplay::start(std::optional<double> duration) {
    if (!disposed_)
        system_.start(duration);
}

void ParticleDisplay::stop(bool clearParticles) {
    system_.stop(clearParticles);
    // Without clearing, the particles on show stay as they are, so nothing needs redrawing yet.
    if (clearParticles)
        markDirty(Vertices);
}

void ParticleDisplay::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    // A particle's scale is its side over this width; 1 stands in while there is no texture.
    system_.setTextureWidth(texture_ ? texture_->width() : 1.0);
    markDirty(Vertices);
}

void ParticleDisplay::setSmoothing(Smoothing s) {
    smoothing_ = s;
    markDirty(Vertices);
}

BlendFactors ParticleDisplay::blendFactors() const {
    const auto& d = system_.description();
    auto source = d.blendFactorSource;
    // Descriptions are authored for straight alpha; our pixels already carry their alpha.
    if (source == BlendFactor::SourceAlpha)
        source = BlendFactor::One;
    return {static_cast<uint32_t>(source), static_cast<uint32_t>(d.blendFactorDestination)};
}

void ParticleDisplay::advanceTime(double seconds) {
    if (disposed_)
        return;
    // A "complete" listener may let go of this object while the system still runs.
    auto keep = weak_from_this().lock();
    // Taken before the step, so that the step in which the last particle dies still causes a
    // redraw that removes it. An idle system marks nothing.
    bool hadParticles = system_.numParticles() > 0;
    system_.advanceTime(seconds);
    if (hadParticles || system_.numParticles() > 0)
        markDirty(Vertices);
}

Rectangle ParticleDisplay::getBounds(const DisplayObject* targetSpace) const {
    const auto& particles = system_.particles();
    Matrix m = getTransformationMatrix(targetSpace);
    // With nothing to draw, the bounds shrink to an empty rectangle at the emitter's place in the
    // target space.
    if (particles.empty() || !texture_) {
        Point at = m.transform({emitterX(), emitterY()});
        return {at.x, at.y, 0, 0};
    }
    // A turned quad stays within the circle through its corners.
    double halfDiagonal = std::hypot(texture_->width(), texture_->height()) / 2;
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const Particle& p : particles) {
        // A 6 x 8 texture has a half diagonal of 5, so at scale 2 the particle reaches 10 each
        // way, whatever its rotation.
        double reach = halfDiagonal * p.scale;
        l = std::min(l, p.x - reach);
        t = std::min(t, p.y - reach);
        r = std::max(r, p.x + reach);
        b = std::max(b, p.y + reach);
    }
    return turned_space::bounds(*this, {l, t, r - l, b - t}, targetSpace);
}

QuadVertices ParticleDisplay::particleQuad(const Particle& p) const {
    // The region sits inside the texture's frame, and the frame is centred on the particle.
    double w = texture_->width(), h = texture_->height();
    double x0 = -w / 2, y0 = -h / 2;
    // A frame x of -10 moves the region right: with a width of 100 and a region width of 80, x0
    // goes from -50 to -40 and x1 is 40.
    if (const auto& f = texture_->frame()) {
        x0 -= f->x;
        y0 -= f->y;
    }
    double x1 = x0 + texture_->regionWidth(), y1 = y0 + texture_->regionHeight();
    // Scale is folded into the sine and cosine, so place scales, turns and moves a corner in one
    // step.
    double c = std::cos(p.rotation) * p.scale, s = std::sin(p.rotation) * p.scale;
    auto place = [&](double x, double y) {
        return Point{p.x + c * x - s * y, p.y + s * x + c * y};
    };
    QuadVertices q;
    // Corners run top left, top right, bottom left, bottom right; the texture coordinates below
    // must keep the same order or the picture is distorted.
    q.position = {place(x0, y0), place(x1, y0), place(x0, y1), place(x1, y1)};
    const Matrix& uv = texture_->uvToSource();
    q.uv = {uv.transform({0, 0}), uv.transform({1, 0}), uv.transform({0, 1}), uv.transform({1, 1})};
    q.color.fill(rgb(p));
    q.alpha.fill(p.a);
    return q;
}

void ParticleDisplay::render(Batcher& painter) {
    if (!texture_ || texture_->source()->disposed())
        return;
    // Set before the first quad, as the factors apply to the whole batch of particles.
    painter.setBlendFactors(blendFactors());
    const TextureSource* source = texture_->source().get();
    // Particles with no size or no opacity are skipped, as they would show nothing.
    for (const Particle& p : system_.particles())
        if (p.scale > 0 && p.a > 0)
            painter.batchQuad(particleQuad(p), source, smoothing_);
}

void ParticleDisplay::dispose() {
    // From here on start and advanceTime return at once, and with the texture gone render draws
    // nothing.
    disposed_ = true;
    system_.stop(true);
    texture_.reset();
    DisplayObject::dispose();
}

}  // namespace platform::gpu::particles
