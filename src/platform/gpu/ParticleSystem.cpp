/*
 * Simulates and draws particles that share one texture. advanceTime moves the living particles,
 * drops the expired ones, emits new ones at a steady rate while emission is on, and then reports a
 * change or completion. emit draws a particle's random values once, at birth, and stores them as
 * start values and changes per second, so move needs no further random numbers. render turns the
 * current state into quads. start and stop set the emission state, while new particles and the
 * completion event come from later advances.
 */
#include "platform/gpu/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/Batcher.h"
#include "platform/runtime/Random.h"

namespace platform::gpu {

namespace {

/// A number in [-1, 1).
double spread() {
    return runtime::Random::next() * 2 - 1;
}

// Base 10 with variance 3 gives a number in [7, 13). The result is not bounded, so callers clamp
// it where a limit matters.
double vary(double base, double variance) {
    return base + variance * spread();
}

ColorRgba vary(const ColorRgba& c, const ColorRgba& v) {
    return {vary(c.r, v.r), vary(c.g, v.g), vary(c.b, v.b), vary(c.a, v.a)};
}

// Clamped first because variance and deltas can carry a channel outside [0, 1]; adding 0.5 rounds
// to the nearest step, so 0.5 gives 128.
uint8_t channel(double v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture)
    : config_(std::move(config)), texture_(std::move(texture)) {
    setBlendMode(config_.blendMode);
}

// Time left is counted down after emitting, so start(0) can still emit during one advance.
void ParticleSystem::start(double seconds) {
    double d = seconds >= 0 ? seconds : config_.duration;
    forever_ = d < 0;
    emitTimeLeft_ = d;
    emitting_ = true;
}

// Clearing leaves hadParticles_ set, so the next advance with time to pass still dispatches
// COMPLETE.
void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    if (clearParticles)
        clear();
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p{};
    // Bounded again after the variance: 1 with variance 2 can draw -0.5, which becomes 0.01. The
    // deltas below divide by it.
    p.lifespan = std::max(0.01, vary(c.lifespan, c.lifespanVariance));
    // The emitter's own position at birth, without the scatter; radial and tangential pulls are
    // measured from it even if the emitter moves on.
    p.start = emitter_;
    p.position = {vary(emitter_.x, c.sourcePositionVariance.x),
                  vary(emitter_.y, c.sourcePositionVariance.y)};
    double angle = vary(c.angle, c.angleVariance);
    double speed = vary(c.speed, c.speedVariance);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    p.radius = vary(c.maxRadius, c.maxRadiusVariance);
    // Change per second that reaches the inner radius at the end of life: from 100 to 20 over 2 s
    // is -40.
    p.radiusDelta = (vary(c.minRadius, c.minRadiusVariance) - p.radius) / p.lifespan;
    p.angle = angle;
    p.angleDelta = vary(c.rotatePerSecond, c.rotatePerSecondVariance);
    double startSize = std::max(0.1, vary(c.startSize, c.startSizeVariance));
    double endSize = std::max(0.1, vary(c.endSize, c.endSizeVariance));
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / p.lifespan;
    p.rotation = vary(c.rotationStart, c.rotationStartVariance);
    p.rotationDelta = (vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) / p.lifespan;
    p.color = vary(c.startColor, c.startColorVariance);
    ColorRgba end = vary(c.endColor, c.endColorVariance);
    p.colorDelta = {(end.r - p.color.r) / p.lifespan, (end.g - p.color.g) / p.lifespan,
                    (end.b - p.color.b) / p.lifespan, (end.a - p.color.a) / p.lifespan};
    particles_.push_back(p);
}

void ParticleSystem::move(Particle& p, double dt) const {
    // Radial particles circle the emitter's present position, so they follow it when it moves, and
    // their velocity is not used.
    if (config_.emitterType == ParticleConfig::EmitterType::Radial) {
        p.angle += p.angleDelta * dt;
        p.radius += p.radiusDelta * dt;
        p.position = {emitter_.x - std::cos(p.angle) * p.radius,
                      emitter_.y - std::sin(p.angle) * p.radius};
    } else {
        double dx = p.position.x - p.start.x, dy = p.position.y - p.start.y;
        // The floor avoids dividing by zero for a particle still at its start; its direction is
        // then (0, 0) and gravity alone accelerates it.
        double dist = std::max(0.01, std::hypot(dx, dy));
        double rx = dx / dist, ry = dy / dist;
        // The tangential direction is the outward one turned a quarter: for outward (1, 0) it is
        // (0, 1), so a tangential acceleration of 5 adds 5 to ay.
        double ax = config_.gravity.x + rx * p.radialAcceleration - ry * p.tangentialAcceleration;
        double ay = config_.gravity.y + ry * p.radialAcceleration + rx * p.tangentialAcceleration;
        p.velocity.x += ax * dt;
        p.velocity.y += ay * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
    }
    p.size += p.sizeDelta * dt;
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
}

void ParticleSystem::advanceTime(double seconds) {
    if (seconds <= 0)
        return;
    for (auto& p : particles_) {
        // The last step is cut to the life that remains, so sizes and colours do not overshoot
        // their end values: at age 0.9 of 1, an advance of 0.25 moves by 0.1, and the particle is
        // then erased.
        double dt = std::min(seconds, p.lifespan - p.age);
        p.age += seconds;
        move(p, dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifespan; });

    // The check for a positive maximum also keeps the interval's division from having a zero
    // divisor.
    if (emitting_ && config_.maxParticles > 0) {
        double interval = config_.lifespan / config_.maxParticles;
        sinceEmit_ += seconds;
        // At most a full set per advance; the rest of a long stall is not made up.
        for (int i = 0; i < config_.maxParticles && sinceEmit_ >= interval; ++i) {
            sinceEmit_ -= interval;
            // The interval is spent even when the set is full, so no backlog builds up while there
            // is no room.
            if (numParticles() < config_.maxParticles)
                emit();
        }
        // At most one interval is carried over. With an interval of 0.02, an advance of 0.05 emits
        // two and keeps 0.01.
        sinceEmit_ = std::min(sinceEmit_, interval);
        if (!forever_) {
            emitTimeLeft_ -= seconds;
            if (emitTimeLeft_ <= 0)
                emitting_ = false;
        }
    }
    if (!particles_.empty()) {
        hadParticles_ = true;
        markDirty(Vertices);
    } else if (hadParticles_ && !emitting_) {
        // Reset before dispatching, so completion is announced once per run of particles. One that
        // never had a particle announces nothing.
        hadParticles_ = false;
        markDirty(Vertices);
        dispatchEventWith(COMPLETE);
    }
}

Rectangle ParticleSystem::getBounds(const DisplayObject* targetSpace) const {
    // The emitter point while there are no particles, else the particles only.
    Rectangle r{emitter_.x, emitter_.y, 0, 0};
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        double h = p.size / 2;
        Rectangle pr{p.position.x - h, p.position.y - h, p.size, p.size};
        r = i == 0 ? pr : r.united(pr);
    }
    return getTransformationMatrix(targetSpace).transformBounds(r);
}

void ParticleSystem::render(Batcher& batcher) {
    if (!texture_ || texture_->source()->disposed())
        return;
    const Matrix& uv = texture_->uvToSource();
    QuadVertices q;
    // The same corner order as the positions below: top left, top right, bottom left, bottom
    // right. Changing one without the other would twist the image.
    q.uv = {uv.transform({0, 0}), uv.transform({1, 0}), uv.transform({0, 1}), uv.transform({1, 1})};
    for (const auto& p : particles_) {
        double h = p.size / 2, cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        const double corners[4][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
        for (int i = 0; i < 4; ++i) {
            double x = corners[i][0], y = corners[i][1];
            // Turns the corner about the particle's centre, then moves it into place.
            q.position[i] = {p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs};
        }
        uint32_t rgb = (uint32_t(channel(p.color.r)) << 16) | (uint32_t(channel(p.color.g)) << 8) |
                       channel(p.color.b);
        q.color.fill(rgb);
        q.alpha.fill(std::clamp(p.color.a, 0.0, 1.0));
        batcher.batchQuad(q, texture_->source().get(), Smoothing::Bilinear);
    }
}

}  // namespace platform::gpu
