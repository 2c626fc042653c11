/*
 * Runs a button through press, cool-down and sparkle. A press that passes the guards calls the
 * selection handler and may then start a timer, whose ticks widen a bar until the button accepts
 * presses again. _enabled is the lasting switch, while pressAttached blocks presses only during a
 * cool-down. Sparkles run on the level clock and are taken off it when the button leaves the
 * stage.
 */
#include "game/hidden_objects/ui/level/HintButton.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/level/LevelClock.h"

namespace hidden_objects::ui::level {

using platform::gpu::Quad;
using platform::runtime::Timer;

namespace {
constexpr double kBarAlpha = 0.1;
constexpr double kBarStart = 0.01;
}  // namespace

HintButton::HintButton(int wid, int hei, const std::string& label, double fontsize,
                       std::function<void()> onSelected, bool hintsButtonEnabled, bool trainingMode,
                       std::shared_ptr<PictureAtlas> atlas)
    : SimpleButton(wid, hei, label, fontsize, std::move(onSelected), std::move(atlas)),
      hintsButtonEnabled(hintsButtonEnabled),
      trainingMode(trainingMode) {
    // In training mode the timer, the bar and the particles stay null, which is why the other
    // methods test them before use.
    if (trainingMode)
        return;
    addCoolDownBar();
    _enabled = hintsButtonEnabled;
    if (!_enabled)
        btn->setUpState(downTexture);
    addSparkles();
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { onRemoved(); });
}

HintButton::~HintButton() {
    if (particles)
        particles->dispose();
}

void HintButton::addCoolDownBar() {
    // Sides of 4 or less would leave nothing after the margins, so the bar is kept at least 1 wide
    // and high.
    higlightGFX = std::make_shared<Quad>(std::max(1, wid - 2 * margin),
                                         std::max(1, hei - 2 * margin), 0xFFFFFF);
    higlightGFX->setX(margin);
    higlightGFX->setY(margin);
    higlightGFX->setAlpha(kBarAlpha);
    higlightGFX->setBlendMode(platform::gpu::BlendMode::Add);
    higlightGFX->setScaleX(kBarStart);
    higlightGFX->setVisible(false);
    higlightGFX->setTouchable(false);
    addChild(higlightGFX);
    timer = std::make_unique<Timer>(TICK_MS);
    listeners_ += timer->addEventListener(Timer::TIMER, [this](auto&) { tick(); });
}

void HintButton::addSparkles() {
    auto& config = Config::getInstance();
    // This is a copy, so the scaling below does not pile up in the shared config from one button
    // to the next.
    auto description = config.menuParticle;
    description.startSize *= Engine::SCALE;
    description.endSize *= Engine::SCALE;
    description.endSizeVariance *= Engine::SCALE;
    description.emitterX = wid / 2.0;
    description.emitterY = hei / 2.0;
    // Centre and variance are both half a side, so a width of 100 gives 50 plus or minus 50, the
    // full width.
    description.emitterXVariance = wid / 2.0;
    description.emitterYVariance = hei / 2.0;
    sparkleLayer = std::make_shared<platform::gpu::Sprite>();
    sparkleLayer->setTouchable(false);
    sparkleLayer->setClipRect(platform::gpu::Rectangle{1, 1, wid - 2.0, hei - 2.0});
    particles =
        std::make_shared<platform::gpu::particles::ParticleDisplay>(description, config.psTexture);
    listeners_ += particles->addEventListener(platform::gpu::particles::ParticleDisplay::COMPLETE,
                                              [this](auto&) { particlesAnimating_ = false; });
    sparkleLayer->addChild(particles);
    addChild(sparkleLayer);
    if (auto* clock = levelClock())
        clock->add(particles);
}

void HintButton::sparkle() {
    if (!particles)
        return;
    particlesAnimating_ = true;
    particles->start(psAnimDuration);
}

void HintButton::stopSparkle() {
    if (!particles)
        return;
    particles->stop(true);
    particlesAnimating_ = false;
}

void HintButton::onButtonTriggered() {
    if (trainingMode) {
        SimpleButton::onButtonTriggered();
        return;
    }
    if (!_enabled || !pressAttached)
        return;
    // Keeps the button alive to the end of this method even if onSelected drops its last other
    // owner.
    auto self = shared_from_this();
    sound_mgr->playClick();
    if (particlesAnimating_)
        stopSparkle();
    if (onSelected)
        onSelected();
    // Read after onSelected, so the handler can still decide whether this press costs a cool-down.
    if (delayReenable)
        startCoolDown();
}

void HintButton::startCoolDown() {
    if (!_enabled || !timer)
        return;
    pressAttached = false;
    coolingDown_ = true;
    btn->setUpState(downTexture);
    higlightGFX->setVisible(true);
    ticks_ = 0;
    higlightGFX->setScaleX(kBarStart);
    timer->start();
}

// Tick 198 sets the scale to 0.01 + 198 * 0.005 = 1, and tick 199 takes the other branch and ends
// the cool-down.
void HintButton::tick() {
    // Counted in whole ticks: a sum of 0.005 in reals misses the full bar by a hair.
    if (ticks_ < COOL_DOWN_TICKS - 1) {
        ++ticks_;
        higlightGFX->setScaleX(kBarStart + ticks_ * scaleIncrement);
        return;
    }
    endCoolDown();
}

void HintButton::endCoolDown() {
    pressAttached = _enabled;
    coolingDown_ = false;
    btn->setUpState(upTexture);
    higlightGFX->setVisible(false);
    higlightGFX->setScaleX(kBarStart);
    ticks_ = 0;
    timer->stop();
}

// Stopping the timer matters here: a later endCoolDown would put the up picture back on a button
// that is off.
void HintButton::disable() {
    _enabled = false;
    pressAttached = false;
    coolingDown_ = false;
    btn->setUpState(downTexture);
    if (timer)
        timer->stop();
    if (higlightGFX)
        higlightGFX->setVisible(false);
}

void HintButton::onRemoved() {
    if (timer)
        timer->stop();
    if (particles) {
        stopSparkle();
        if (auto* clock = levelClock())
            clock->remove(particles.get());
    }
}

}  // namespace hidden_objects::ui::level
