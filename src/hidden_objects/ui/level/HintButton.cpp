/*
 * Draws the hint button and governs when it may be pressed. A tap runs the callback and then, if
 * the panel allows it, starts a cool-down in which a timer widens a bar and further taps are
 * ignored. Two flags decide whether a tap counts: _enabled for the button as a whole and
 * pressAttached for the current cool-down. In training mode the timer, bar and sparkles are never
 * built and taps go straight to the callback.
 */
#include "hidden_objects/ui/level/HintButton.h"

#include <cmath>

#include "hidden_objects/Config.h"
#include "hidden_objects/Engine.h"
#include "hidden_objects/SoundManager.h"
#include "hidden_objects/ui/colors/ColorScheme.h"
#include "hidden_objects/ui/level/LevelClock.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"

namespace hidden_objects::ui::level {

using platform::gpu::Image;
using platform::gpu::Quad;
using platform::runtime::Timer;

namespace {
constexpr double kBarAlpha = 0.1;
constexpr double kBarStart = 0.01;
constexpr uint32_t kShadowColour = 0x000000;
constexpr double kShadowAlpha = 0.35;
constexpr uint32_t kLabelColour = 0xFFFFFF;

std::string titleFont() {
    // An empty configured name falls back to a fixed font.
    const auto& font = Config::getInstance().normalFontName;
    return font.empty() ? "Lobster Two" : font;
}
}  // namespace

HintButton::HintButton(int wid, int hei, const std::string& label, double fontsize,
                       std::function<void()> onSelected, bool hintsButtonEnabled, bool trainingMode)
    : wid(std::max(1, wid)),
      hei(std::max(1, hei)),
      onSelected(std::move(onSelected)),
      hintsButtonEnabled(hintsButtonEnabled),
      trainingMode(trainingMode) {
    init(label, fontsize);
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) {
        // The recogniser is made on the first arrival on stage, since shared_from_this() can't be
        // used in the constructor; later arrivals keep it.
        if (tap)
            return;
        tap = platform::gesture::TapRecogniser::create(shared_from_this());
        listeners_ += tap->on(platform::gesture::GestureEvent::RECOGNIZED,
                              [this](const auto&) { onButtonTriggered(); });
    });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { onRemoved(); });
}

// The button drew both face textures itself, so it releases them here, together with the
// recogniser and the particles.
HintButton::~HintButton() {
    if (tap)
        tap->dispose();
    if (particles)
        particles->dispose();
    if (upTexture)
        upTexture->dispose();
    if (downTexture)
        downTexture->dispose();
}

std::shared_ptr<platform::gpu::Texture> HintButton::drawFace(uint32_t colour, bool pressed) const {
    using namespace platform::classic;
    // The shadow strip is at least 1 pixel: a height of 50 gives 3, which leaves a face 47 high.
    // The pressed face is drawn 3 lower and without the shadow, so it seems to sink in while the
    // picture keeps its size.
    const double shadow = std::max(1.0, std::floor(hei * 0.06));
    const double radius = hei * 0.45;
    ShapeNode shape;
    auto& d = shape.drawing();
    if (!pressed) {
        d.beginFill(kShadowColour, kShadowAlpha);
        d.drawRoundRect(0, shadow, wid, hei - shadow, radius, radius);
        d.endFill();
    }
    d.beginFill(colour);
    d.drawRoundRect(0, pressed ? shadow : 0, wid, hei - shadow, radius, radius);
    d.endFill();
    Canvas canvas(wid, hei, true, 0);
    canvas.draw(shape, {}, true);
    return platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
}

void HintButton::init(const std::string& label, double fontsize) {
    upTexture = drawFace(colors::ColorScheme::hint_button_bg_color, false);
    downTexture = drawFace(colors::ColorScheme::hint_button_bg_down_color, true);
    btn = std::make_shared<Image>(upTexture);
    addChild(btn);
    platform::gpu::text::TextFormat format;
    format.font = titleFont();
    format.size = fontsize;
    format.color = kLabelColour;
    labelField = std::make_shared<platform::gpu::text::TextField>(wid, hei, label, format);
    labelField->setAutoScale(true);
    labelField->setWordWrap(false);
    addChild(labelField);
    // From here on timer, higlightGFX and particles stay null in training mode, which is why other
    // methods test them before use.
    if (trainingMode)
        return;

    higlightGFX = std::make_shared<Quad>(std::max(1, wid - 2 * margin),
                                         std::max(1, hei - 2 * margin), 0xFFFFFF);
    higlightGFX->setX(margin);
    higlightGFX->setY(margin);
    higlightGFX->setAlpha(kBarAlpha);
    higlightGFX->setBlendMode(platform::gpu::BlendMode::Add);
    higlightGFX->setScaleX(kBarStart);
    higlightGFX->setVisible(false);
    addChild(higlightGFX);
    timer = std::make_unique<Timer>(TICK_MS);
    listeners_ += timer->addEventListener(Timer::TIMER, [this](auto&) { tick(); });
    _enabled = hintsButtonEnabled;
    // A button that starts disabled wears the pressed face, and since no cool-down can begin,
    // nothing switches it back.
    if (!_enabled)
        btn->setTexture(downTexture);
    initSparkles();
}

void HintButton::initSparkles() {
    auto& config = Config::getInstance();
    // A copy, so that scaling the sizes doesn't change the shared configuration for other users.
    auto description = config.menuParticle;
    description.startSize *= Engine::SCALE;
    description.endSize *= Engine::SCALE;
    description.endSizeVariance *= Engine::SCALE;
    description.emitterX = wid / 2.0;
    description.emitterY = hei / 2.0;
    // Half the size either side of the centre covers the whole button: for a width of 200, 100
    // plus or minus 100 spans 0 to 200.
    description.emitterXVariance = wid / 2.0;
    description.emitterYVariance = hei / 2.0;
    sparkleLayer = std::make_shared<platform::gpu::Sprite>();
    sparkleLayer->setTouchable(false);
    sparkleLayer->setClipRect(platform::gpu::Rectangle{1, 1, wid - 2.0, hei - 2.0});
    particles =
        std::make_shared<platform::gpu::particles::ParticleDisplay>(description, config.psTexture);
    // Clears the flag when a burst runs out by itself; stopSparkle() does so for one cut short.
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
        SoundManager::getInstance().playClick();
        if (onSelected)
            onSelected();
        return;
    }
    // Taps are dropped here, without a click sound, while the button is disabled or cooling down.
    if (!_enabled || !pressAttached)
        return;
    SoundManager::getInstance().playClick();
    if (particlesAnimating_)
        stopSparkle();
    if (onSelected)
        onSelected();
    // Read after the callback, so the panel can still change it there. A callback that calls
    // disable() also prevents the cool-down, because startCoolDown() checks _enabled again.
    if (delayReenable)
        startCoolDown();
}

void HintButton::startCoolDown() {
    if (!_enabled || !timer)
        return;
    pressAttached = false;
    coolingDown_ = true;
    btn->setTexture(downTexture);
    higlightGFX->setVisible(true);
    ticks_ = 0;
    higlightGFX->setScaleX(kBarStart);
    timer->start();
}

// Ticks 1 to 198 widen the bar, ending at 0.01 + 198 * 0.005 = 1. Tick 199 finds it full and ends
// the cool-down, after 199 * 25 = 4975 ms.
void HintButton::tick() {
    // Counted in whole ticks: summing 0.005 in reals would miss the full bar by a hair.
    if (ticks_ < COOL_DOWN_TICKS - 1) {
        ++ticks_;
        higlightGFX->setScaleX(kBarStart + ticks_ * scaleIncrement);
        return;
    }
    endCoolDown();
}

void HintButton::endCoolDown() {
    // Taps count again only if the button is still enabled.
    pressAttached = _enabled;
    coolingDown_ = false;
    btn->setTexture(upTexture);
    higlightGFX->setVisible(false);
    higlightGFX->setScaleX(kBarStart);
    ticks_ = 0;
    timer->stop();
}

// Also cuts a running cool-down short: with the timer stopped, endCoolDown() can't follow and put
// the normal face back.
void HintButton::disable() {
    _enabled = false;
    pressAttached = false;
    coolingDown_ = false;
    btn->setTexture(downTexture);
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
        // Takes the particles off the level's clock, if there is one, so it stops advancing them
        // once the button has left the stage.
        if (auto* clock = levelClock())
            clock->remove(particles.get());
    }
}

}  // namespace hidden_objects::ui::level
