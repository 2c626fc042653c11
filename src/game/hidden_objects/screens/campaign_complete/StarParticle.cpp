/*
 * Ages and moves one reusable spark: setEnabled(true) gives it fresh random values, and
 * advanceTime switches it off when its life or its size runs out.
 */
#include "game/hidden_objects/screens/campaign_complete/StarParticle.h"

#include <cmath>

#include "game/hidden_objects/Engine.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::screens::campaign_complete {

using platform::runtime::Random;

StarParticle::StarParticle(std::shared_ptr<platform::gpu::Texture> texture)
    : Image(std::move(texture)), _gravity(10 * Engine::SCALE) {
    setPivotX(width() / 2);
    setPivotY(height() / 2);
    setTouchable(false);
    setVisible(false);
}

void StarParticle::setEnabled(bool on) {
    _enabled = on;
    if (on)
        launch();
    else
        setVisible(false);
}

void StarParticle::launch() {
    _ttl = 0.5 + Random::next() * 1.5;
    // Adds 0 to 127 to the blue byte only, from pale yellow to nearly white.
    setColor(0xFFFF80 + uint32_t(Random::next() * 128));
    const double k = 120 * Engine::SCALE;
    // Truncation towards zero gives 0 for half the draws and 1 or 2 for a quarter each, so sparks
    // start at -k, 0 or k, with -k twice as likely.
    setX(std::trunc(4 * Random::next() - 1) * k - k);
    setY(0);
    setScale((Random::next() * 0.8 + 0.2) * Engine::SCALE);
    _speedY = (-10 - Random::next() * 800) * Engine::SCALE;
    _speedX = (Random::next() * 100 - 50) * Engine::SCALE;
    _rotationSpeed = Random::next() * 20 - 10;
    setVisible(true);
    _burn = false;
}

void StarParticle::advanceTime(double dt) {
    if (!_enabled)
        return;
    _ttl -= dt;
    if (!_burn && _ttl < BURN_BELOW) {
        setColor(WHITE);
        _burn = true;
        setScale(scaleX() * BURN_GROWTH);
    }
    if (_ttl < 0) {
        setEnabled(false);
        return;
    }
    _speedY += _gravity * dt;
    setY(y() + _speedY * dt);
    setX(x() + _speedX * dt);
    setRotation(rotation() + _rotationSpeed * dt);
    if (_burn) {
        // At a SCALE of 1 the smallest spark, 0.2, flares to 0.3 and is gone after 0.15 seconds,
        // before its life ends.
        setScale(scaleX() - SHRINK_PER_SECOND * dt);
        if (scaleX() <= 0)
            setEnabled(false);
    }
}

}  // namespace hidden_objects::screens::campaign_complete
