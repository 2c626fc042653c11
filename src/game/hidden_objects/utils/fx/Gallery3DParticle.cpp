/*
 * Simulates one drifting speck whose phase runs from 0 to pi and gives its opacity as a sine. Each
 * update advances phase and position, then shows the result shifted by tilt and depth; when the
 * phase passes pi, the speck draws new random values and begins again.
 */
#include "game/hidden_objects/utils/fx/Gallery3DParticle.h"

#include <cmath>
#include <numbers>

#include "game/hidden_objects/Engine.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::utils::fx {

using platform::runtime::Random;

Gallery3DParticle::Gallery3DParticle(std::shared_ptr<platform::gpu::Texture> texture,
                                     double screenWidth, double screenHeight)
    : Image(std::move(texture)), screenWidth_(screenWidth), screenHeight_(screenHeight) {
    setColor(TINT);
    setTouchable(false);
    init(true);
}

void Gallery3DParticle::init(bool first) {
    // The first life starts at a random phase, so specks made together do not fade in step; later
    // lives start at 0, where the sine makes them invisible.
    _a = first ? Random::next() * std::numbers::pi : 0;
    _distanceCamera = -DEPTH + Random::next() * 2 * DEPTH;
    // Between 0.1 and 0.6 radians a second, so a life from phase 0 lasts about 5 to 31 seconds.
    _aSpeed = 0.1 + Random::next() * 0.5;
    const double direction = Random::next() * 2 * std::numbers::pi;
    const double speed = Random::next() * MAX_SPEED;
    _speedX = std::cos(direction) * speed;
    _speedY = std::sin(direction) * speed;
    _x = Random::next() * screenWidth_;
    _y = Random::next() * screenHeight_;
    // Depth lies between -0.05 and 0.05, which gives a scale of 0 to 0.3 times Engine::SCALE.
    setScale((_distanceCamera + DEPTH) * 3 * Engine::SCALE);
}

void Gallery3DParticle::update(double dt, double xDisplace, double yDisplace) {
    _a += dt * _aSpeed;
    _x += _speedX * dt;
    _y += _speedY * dt;
    // The tilt goes only into the shown position; adding it to _x and _y would make it pile up
    // frame by frame.
    setX(_x + xDisplace * _distanceCamera);
    setY(_y + yDisplace * _distanceCamera);
    setAlpha(std::sin(_a));
    if (_a > std::numbers::pi)
        init(false);
}

}  // namespace hidden_objects::utils::fx
