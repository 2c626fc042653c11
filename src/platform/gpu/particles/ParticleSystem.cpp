/*
 * Emits, moves and retires the particles of one effect, a step at a time as advanceTime() is
 * called. A step trims to the particle limit, ages and moves the live particles, emits new ones,
 * and last reports a timed emission that has run out with no particle left. particles_ holds what
 * is drawn and motion_ what moves it; they share indices, so both must gain, lose and shift
 * entries together. A particle's speeds and rates are drawn once, at birth, while gravity is read
 * from the description at each move.
 */
#include "platform/gpu/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/Random.h"

namespace platform::gpu::particles {

namespace {

// Emission counts are sums of many small steps; this keeps 60 steps of 1/60 s at 10 a
// second from giving 9.
constexpr double kDueTolerance = 1e-9;

double spread(double value, double variance) {
    return value + variance * (runtime::Random::next() * 2.0 - 1.0);
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Braces evaluate from left to right, so the draws go to red, green, blue and alpha in that fixed
// order.
ColorRgba spread(const ColorRgba& c, const ColorRgba& v) {
    return {spread(c.red, v.red), spread(c.green, v.green), spread(c.blue, v.blue),
            spread(c.alpha, v.alpha)};
}

ColorRgba perSecond(const ColorRgba& from, const ColorRgba& to, double life) {
    return {(to.red - from.red) / life, (to.green - from.green) / life,
            (to.blue - from.blue) / life, (to.alpha - from.alpha) / life};
}

void addScaled(ColorRgba& c, const ColorRgba& d, double s) {
    c.red += d.red * s;
    c.green += d.green * s;
    c.blue += d.blue * s;
    c.alpha += d.alpha * s;
}

double unit(double v) {
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

ParticleSystem::ParticleSystem(EmitterDescription description)
    : description_(std::move(description)) {}

// move() divides by this width, so zero, a negative number or NaN falls back to 1.
void ParticleSystem::setTextureWidth(double width) {
    textureWidth_ = width > 0 ? width : 1.0;
}

void ParticleSystem::start(std::optional<double> duration) {
    emitting_ = true;
    // NaN would pass the test for negatives and never count down to 0, so the emission would not
    // end; as 0 it ends at the next advance.
    if (duration && std::isnan(*duration))
        duration = 0.0;
    if (duration && *duration < 0)
        duration.reset();
    // A restart replaces the time left but keeps the live particles and the fraction of a particle
    // already due.
    emissionLeft_ = duration;
    completePending_ = duration.has_value();
}

void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    emissionLeft_.reset();
    completePending_ = false;
    dueParticles_ = 0.0;
    if (clearParticles) {
        particles_.clear();
        motion_.clear();
    }
}

void ParticleSystem::advanceTime(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    keepWithinMaximum();
    // Runs before emit() because spawn() already moves a new particle by its own age; the other
    // order would age it twice.
    advanceParticles(seconds);
    if (emitting_)
        emit(seconds);
    if (completePending_ && !emitting_ && particles_.empty()) {
        // Cleared before the dispatch, so that a listener may call start() and the pending state
        // it sets stands.
        completePending_ = false;
        // Last: a listener may let go of this system.
        dispatchEventWith(COMPLETE);
    }
}

void ParticleSystem::keepWithinMaximum() {
    // The limit can be lowered while particles live, so the surplus goes here; emit() only holds
    // back new ones.
    auto max = static_cast<size_t>(description_.particleLimit());
    if (particles_.size() <= max)
        return;
    // The oldest are the nearest to their end.
    auto extra = static_cast<std::ptrdiff_t>(particles_.size() - max);
    particles_.erase(particles_.begin(), particles_.begin() + extra);
    motion_.erase(motion_.begin(), motion_.begin() + extra);
}

void ParticleSystem::advanceParticles(double seconds) {
    // Compacts in place, so the survivors keep their drawing order.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Motion& m = motion_[i];
        m.age += seconds;
        if (m.age >= m.life)
            continue;
        move(particles_[i], m, seconds);
        // Closes the gap left by the dead: of four particles with the second dead, the third moves
        // to slot 1, the fourth to slot 2, and the arrays shrink to 3.
        if (kept != i) {
            particles_[kept] = particles_[i];
            motion_[kept] = motion_[i];
        }
        ++kept;
    }
    particles_.resize(kept);
    motion_.resize(kept);
}

void ParticleSystem::move(Particle& p, Motion& m, double seconds) const {
    const auto& d = description_;
    if (d.emitterType == EmitterType::Radial) {
        // The position is worked out afresh from the emitter's present place, so these particles
        // follow a moving emitter; those of the other branch do not.
        m.angle += m.angleDelta * seconds;
        m.radius += m.radiusDelta * seconds;
        p.x = d.emitterX + std::cos(m.angle) * m.radius;
        p.y = d.emitterY + std::sin(m.angle) * m.radius;
    } else {
        double dx = p.x - m.startX;
        double dy = p.y - m.startY;
        double distance = std::hypot(dx, dy);
        // A particle exactly on its start point has no outward direction, so only gravity acts on
        // it.
        double ux = distance > 0 ? dx / distance : 0.0;
        double uy = distance > 0 ? dy / distance : 0.0;
        // The tangential direction is the outward one turned a quarter: with ux = 1 and uy = 0 it
        // adds to velocityY alone. Velocity changes before position, so this step already moves at
        // the new speed.
        m.velocityX +=
            seconds * (d.gravityX + ux * m.radialAcceleration - uy * m.tangentialAcceleration);
        m.velocityY +=
            seconds * (d.gravityY + uy * m.radialAcceleration + ux * m.tangentialAcceleration);
        p.x += m.velocityX * seconds;
        p.y += m.velocityY * seconds;
    }
    m.size += m.sizeDelta * seconds;
    p.scale = std::max(0.0, m.size) / textureWidth_;
    p.rotation += m.rotationDelta * seconds;
    addScaled(m.color, m.colorDelta, seconds);
    // Only the drawn copy is clamped, so the fade keeps its pace: red going from 1.2 to 0.2 in one
    // second shows as 1 for the first 0.2 s.
    p.r = unit(m.color.red);
    p.g = unit(m.color.green);
    p.b = unit(m.color.blue);
    p.a = unit(m.color.alpha);
}

void ParticleSystem::emit(double seconds) {
    double emitting = emissionLeft_ ? std::min(seconds, *emissionLeft_) : seconds;
    double rate = description_.emissionRate();
    if (rate > 0) {
        // At 10 a second, a step of 0.25 s with nothing carried over makes 2.5 due: two are
        // spawned, aged 0.15 s and 0.05 s, and 0.5 is carried on.
        dueParticles_ += emitting * rate;
        double due = std::floor(dueParticles_ + kDueTolerance);
        dueParticles_ = std::max(0.0, dueParticles_ - due);
        auto max = static_cast<size_t>(description_.particleLimit());
        double room = static_cast<double>(max - std::min(max, particles_.size()));
        // Only as many as fit; the youngest of those due, each as old as it is overdue.
        auto count = static_cast<int>(std::min(due, room));
        // The part of the step after the emission ran out; particles emitted before that are older
        // by this much.
        double tail = seconds - emitting;
        for (int k = count - 1; k >= 0; --k)
            spawn((dueParticles_ + k) / rate + tail);
    }
    if (emissionLeft_) {
        *emissionLeft_ -= emitting;
        // The leftover fraction is dropped, so it does not count towards a later start().
        if (*emissionLeft_ <= 0) {
            emitting_ = false;
            emissionLeft_.reset();
            dueParticles_ = 0.0;
        }
    }
}

void ParticleSystem::spawn(double age) {
    const auto& d = description_;
    Motion m;
    m.life = spread(d.lifespan, d.lifespanVariance);
    Particle p;
    p.x = spread(d.emitterX, d.emitterXVariance);
    p.y = spread(d.emitterY, d.emitterYVariance);
    // The emitter's centre, not the particle's scattered position, is what radial and tangential
    // acceleration refer to, even if the emitter moves later.
    m.startX = d.emitterX;
    m.startY = d.emitterY;
    double angle = radians(spread(d.emitAngle, d.emitAngleVariance));
    double speed = spread(d.speed, d.speedVariance);
    m.velocityX = speed * std::cos(angle);
    m.velocityY = speed * std::sin(angle);
    m.radialAcceleration = spread(d.radialAcceleration, d.radialAccelerationVariance);
    m.tangentialAcceleration = spread(d.tangentialAcceleration, d.tangentialAccelerationVariance);
    m.radius = spread(d.maxRadius, d.maxRadiusVariance);
    double endRadius = spread(d.minRadius, d.minRadiusVariance);
    m.angle = angle;
    m.angleDelta = radians(spread(d.rotatePerSecond, d.rotatePerSecondVariance));
    m.size = std::max(0.0, spread(d.startSize, d.startSizeVariance));
    double endSize = std::max(0.0, spread(d.endSize, d.endSizeVariance));
    p.rotation = radians(spread(d.startRotation, d.startRotationVariance));
    double endRotation = radians(spread(d.endRotation, d.endRotationVariance));
    m.color = spread(d.startColor, d.startColorVariance);
    ColorRgba endColor = spread(d.endColor, d.endColorVariance);
    // Every draw above is made even for a particle that is born dead, so the same seed
    // gives the same effect whatever the lifespans.
    if (!(m.life > 0) || age >= m.life)
        return;
    // The early return leaves life above zero for these divisions.
    m.radiusDelta = (endRadius - m.radius) / m.life;
    m.sizeDelta = (endSize - m.size) / m.life;
    m.rotationDelta = (endRotation - p.rotation) / m.life;
    m.colorDelta = perSecond(m.color, endColor, m.life);
    m.age = age;
    move(p, m, 0.0);
    move(p, m, age);
    // emit() spawns the oldest first, so appending keeps the arrays in order of emission.
    particles_.push_back(p);
    motion_.push_back(m);
}

}  // namespace platform::gpu::particles
