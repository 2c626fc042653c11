/*
 * Recycles a fixed ring of glare images to show single sparkles and bursts. shine and explode both
 * fetch a particle through take, which sets just position and spin, then give it a speed, lifetime
 * and scale. advanceTime steps the whole pool, and a particle whose ttl runs out hides itself and
 * stays idle until it is taken again.
 */
#include "game/hidden_objects/minigames/match3/Match3Particles.h"

#include <cmath>
#include <numbers>

#include "game/hidden_objects/Root.h"
#include "platform/media/PixelBuffer.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::minigames::match3 {

using platform::runtime::Random;

namespace {
constexpr double kHomeX = 200;
constexpr double kHomeY = 200;
constexpr double kMaxSpin = 5;
constexpr double kDrag = 0.99;

double between(double low, double high) {
    return low + Random::next() * (high - low);
}

std::shared_ptr<platform::gpu::Texture> glare() {
    if (auto texture = Root::assets ? Root::assets->getTexture("glare") : nullptr)
        return texture;
    return platform::gpu::Texture::fromPixelBuffer(platform::media::PixelBuffer(8, 8, 0xFFFFFFFF));
}
}  // namespace

Match3Particle::Match3Particle(std::shared_ptr<platform::gpu::Texture> texture)
    : Image(std::move(texture)), zoomSpeed(0.1 + Random::next() * 10) {
    setPivotX(width() / 2);
    setPivotY(height() / 2);
}

void Match3Particle::step(double dt) {
    if (ttl <= 0)
        return;
    ttl -= dt;
    if (ttl <= 0) {
        setVisible(false);
        return;
    }
    speedX *= kDrag;
    speedY += gravity * dt;
    setX(x() + speedX * dt);
    setY(y() + speedY * dt);
    const double scale = scaleX() + zoomSpeed * dt;
    setScale(scale);
    // Turning round at either limit makes the size pulse between 0 and 1.
    if (scale >= 1 || scale <= 0)
        zoomSpeed = -zoomSpeed;
    setRotation(rotation() + rotationSpeed * dt);
}

Match3Particles::Match3Particles() {
    auto texture = glare();
    for (auto& p : pool_) {
        p = std::make_shared<Match3Particle>(texture);
        p->setVisible(false);
        p->setX(kHomeX);
        p->setY(kHomeY);
        addChild(p);
    }
    setTouchable(false);
}

Match3Particle& Match3Particles::take(double x, double y) {
    auto& p = *pool_[size_t(next_)];
    // The index wraps, so when more than kPoolSize are in use the oldest one is cut short and
    // reused.
    next_ = (next_ + 1) % kPoolSize;
    p.setX(x);
    p.setY(y);
    p.rotationSpeed = between(-kMaxSpin, kMaxSpin);
    return p;
}

void Match3Particles::shine(double x, double y) {
    auto& p = take(x, y);
    p.speedX = p.speedY = 0;
    p.ttl = between(0.1, 0.5);
    p.setVisible(true);
    p.setScale(0);
    p.gravity = 0;
    // At this rate the scale reaches 1 halfway through and is back near 0 at the end: a ttl of 0.4
    // gives 5 per second, 0.2 s up and 0.2 s down.
    p.zoomSpeed = 2 / p.ttl;
}

void Match3Particles::explode(double x, double y, int count) {
    for (int i = 0; i < count; ++i) {
        auto& p = take(x, y);
        const double angle = Random::next() * 2 * std::numbers::pi;
        const double speed = between(50, 100);
        p.speedX = std::cos(angle) * speed;
        p.speedY = std::sin(angle) * speed;
        // Starts half a second's travel out from the centre, 25 to 50 units, so the burst opens as
        // a ring.
        p.setX(x + p.speedX * 0.5);
        p.setY(y + p.speedY * 0.5);
        p.ttl = between(0.2, 1.2);
        p.setVisible(true);
        p.setScale(Random::next());
        p.gravity = between(50, 100);
    }
}

void Match3Particles::advanceTime(double seconds) {
    for (auto& p : pool_)
        p->step(seconds);
}

}  // namespace hidden_objects::minigames::match3
