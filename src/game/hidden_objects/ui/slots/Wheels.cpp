/*
 * Builds three reels when first added to a parent, spins them to given results and reports back
 * when the last one stops. All reels run on one clock group, and each calls the same stop handler,
 * which looks at every reel's moving flag to find out whether it was the last. The loop's frame
 * rate is raised while building and put back on disposal.
 */
#include "game/hidden_objects/ui/slots/Wheels.h"

#include <algorithm>

#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "game/hidden_objects/ui/slots/DisplayHelper.h"
#include "game/hidden_objects/ui/slots/Lights.h"
#include "platform/gpu/display/Quad.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::ui::slots {

namespace {

// Index that starts on the pay line; picture rows are counted from it, so it must match the start
// index given to each reel. With a spacing of 244, picture 0 starts at y = -488 and picture 2 at
// 0.
constexpr int kPayLineIndex = 2;

}  // namespace

Wheels::Wheels(std::vector<std::string> slotsNames, int32_t width, int32_t height,
               SpinFinished spinFinishedCallback)
    : _width(width),
      _height(height),
      _slotsNames_arr(std::move(slotsNames)),
      _spinFinishedCallback(std::move(spinFinishedCallback)),
      sound_mgr(&SoundManager::getInstance()),
      clock_(DisplayHelper::clock()) {
    setName("wheels");
    added_ = addEventListener(ADDED, [this](platform::events::Event& e) {
        // Events aimed at another object are ignored. The listener is removed before building, so
        // adding the object again does not build a second set.
        if (e.target() != this)
            return;
        added_.remove();
        build();
    });
}

Wheels::~Wheels() {
    if (!disposed_)
        dispose();
}

void Wheels::build() {
    if (auto* loop = platform::runtime::RunLoop::current()) {
        // Kept for dispose; it stays empty if the reels were never built, and then no rate is
        // restored.
        _oldFrameRate = loop->frameRate();
        loop->setFrameRate(FRAME_RATE);
    }
    setTouchable(false);
    for (int r = 0; r < 3; ++r) {
        auto wheel = std::make_shared<Wheel>(vSpacing, kPayLineIndex, clock_);
        // Each reel its own order, drawn from the one random source.
        auto names = _slotsNames_arr;
        platform::runtime::Random::shuffle(names);
        for (size_t i = 0; i < names.size(); ++i) {
            auto picture = DisplayHelper::createCenterAddImage(
                names[i], *this, FIRST_COLUMN + hSpacing * r,
                (double(i) - kPayLineIndex) * vSpacing, 1, 1, 0);
            wheel->push(picture, names[i]);
        }
        _wheels.push_back(wheel);
    }
    const double reelWidth = 3 * vSpacing;
    const double s = _width / reelWidth;
    setScale(s);
    // The mask lies inside the scaled sprite, so its height is divided by the scale: a window 366
    // wide gives scale 0.5, and a height of 300 becomes a mask 600 high, from -300 to 300.
    const double maskHeight = std::max(1.0, _height / s);
    auto mask = std::make_shared<platform::gpu::Quad>(reelWidth, maskHeight);
    mask->setY(-maskHeight / 2);
    setMask(mask);
    setY(_height);
}

void Wheels::startWheels(const std::array<std::string, 3>& results) {
    // Before build there are no reels, so the call does nothing.
    if (_wheels.size() != results.size())
        return;
    sound_mgr->playSFX("coinsWonSFX");
    sound_mgr->playWheelRotation();
    if (lights)
        lights->setState(Lights::MODE_RUNNERS);
    for (size_t r = 0; r < _wheels.size(); ++r) {
        auto& wheel = *_wheels[r];
        // Each name must be one given to the constructor, or moveTo throws. With n symbols a reel
        // needs at most n - 1 steps beyond its extra rounds, so the stops come left to right: for
        // five symbols after 20 to 24, 30 to 34 and 45 to 49 steps.
        wheel.moveTo(-1, wheel.getIndexFor(results[r]), false, EXTRA_ROUNDS[r],
                     [this] { onWheelStopped(); });
    }
}

void Wheels::onWheelStopped() {
    sound_mgr->playSFX("wheelStop_sfx");
    // A reel clears its flag before calling here, so the last one to stop finds none moving;
    // earlier ones only play the stop sound.
    const bool moving =
        std::any_of(_wheels.begin(), _wheels.end(), [](const auto& w) { return w->_isMoving; });
    if (moving)
        return;
    sound_mgr->stopWheelRotationSFX();
    if (lights)
        lights->setState(Lights::MODE_FLASH);
    if (_spinFinishedCallback && _wheels.size() == 3)
        _spinFinishedCallback(_wheels[0]->currentLayerIndexName(),
                              _wheels[1]->currentLayerIndexName(),
                              _wheels[2]->currentLayerIndexName());
}

void Wheels::dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    // Done before the children go, as the clock's tweens move those pictures and their callbacks
    // hold a plain pointer to this object.
    clock_.purge();
    if (_oldFrameRate)
        if (auto* loop = platform::runtime::RunLoop::current())
            loop->setFrameRate(*_oldFrameRate);
    _oldFrameRate.reset();
    removeChildren(0, -1, true);
    Sprite::dispose();
}

}  // namespace hidden_objects::ui::slots
