/*
 * Plays a banner once, from the moment it is added to the stage. play() builds the shade, caption
 * and particle trail and runs the slide in; the end of the trail's tween starts slideOut(), whose
 * end calls finish(). The tweens live in the banner's own clock group, and clean() drops that
 * group along with the callback, which is how an early removal stops the chain. The banner must be
 * owned by a shared_ptr, because finish() calls shared_from_this().
 */
#include "game/hidden_objects/ui/effects/IntroOutroAnim.h"

#include <cmath>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::ui::effects {

using platform::gpu::Easing;
using utils::toInt32;

namespace {
constexpr double kShadeAlpha = 0.85;
constexpr double kFontSize = 48;
constexpr double kCaptionTop = 0.4;
constexpr double kTrailSpread = 0.4;
// Longer than the caption's own slide, which gives the pause in the middle: the caption arrives at
// 1.1 s, rests until 1.65 s, then takes 1.1 s to leave, which adds up to TOTAL_SECONDS, 2.75.
constexpr double kTrailSeconds = 1.5 * IntroOutroAnim::SLIDE_SECONDS;
constexpr double kVolume = 0.5;

// The text box sizes itself to the message first, and the canvas is then made to fit it, rounded
// up so that no edge is cut off. A side is at least 1 pixel, so text without any extent still
// gives a picture.
std::shared_ptr<platform::gpu::Image> captionPicture(const std::string& message) {
    using namespace platform::classic;
    TextBox box;
    text::TextStyle style;
    const auto& font = Config::getInstance().normalFontName;
    if (!font.empty())
        style.font = font;
    style.size = toInt32(kFontSize * Engine::SCALE);
    style.italic = true;
    style.color = colors::ColorScheme::main_menu_text_color;
    box.setDefaultStyle(style);
    box.setAutoSize(AutoSize::Left);
    box.setText(message);
    Canvas canvas(std::max(1, int(std::ceil(box.boxWidth()))),
                  std::max(1, int(std::ceil(box.boxHeight()))), true, 0);
    canvas.draw(box);
    return std::make_shared<platform::gpu::Image>(
        platform::gpu::Texture::fromPixelBuffer(canvas.pixels()));
}

// A type other than the three known ones gives null, which playSound() takes as a silent banner.
const char* soundOf(const std::string& type) {
    if (type == IntroOutroAnim::TYPE_START)
        return "bonusRound";
    if (type == IntroOutroAnim::TYPE_SUCCESS)
        return "allFound";
    if (type == IntroOutroAnim::TYPE_TIME_OUT)
        return "timesup";
    return nullptr;
}
}  // namespace

IntroOutroAnim::IntroOutroAnim(std::string message, std::function<void()> onAnimFinished,
                               std::string type)
    : message(std::move(message)),
      type(std::move(type)),
      onAnimFinished(std::move(onAnimFinished)) {
    setName("introOutroAnim");
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) { onAdded(); });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { clean(); });
}

IntroOutroAnim::~IntroOutroAnim() {
    clean();
}

void IntroOutroAnim::onAdded() {
    // Adding the banner to the stage a second time must not build the children and start the
    // tweens again.
    if (started_)
        return;
    started_ = true;
    play();
}

void IntroOutroAnim::play() {
    // The fallback size serves when there is no engine; slideOut() uses the same width.
    const double wid = Engine::inst ? Engine::inst->wid : 480;
    const double hei = Engine::inst ? Engine::inst->hei : 800;
    auto shade = std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000);
    shade->setAlpha(kShadeAlpha);
    addChild(shade);

    caption_ = captionPicture(message);
    caption_->setName("bannerCaption");
    caption_->setTouchable(false);
    const double w = caption_->width();
    const double h = caption_->height();
    // The resting place, centred: on a screen 480 wide a caption of 200 rests at 140, having
    // started at -200, just out of sight on the left.
    const double c = toInt32((wid - w) / 2);
    caption_->setX(-w);
    caption_->setY(toInt32(kCaptionTop * hei));
    addChild(caption_);

    auto& config = Config::getInstance();
    auto d = config.psIntro;
    d.emitterX = -w;
    d.emitterY = caption_->y() + h / 2;
    d.emitterXVariance = h;
    d.emitterYVariance = kTrailSpread * h;
    ps = std::make_shared<platform::gpu::particles::ParticleDisplay>(d, config.psTexture);
    ps->setTouchable(false);
    addChild(ps);
    playSound();

    anims_ = level::newClockGroup();
    // With no clock group no tween could ever end the banner, so it finishes at once and the
    // caller still gets its callback.
    if (!anims_) {
        finish();
        return;
    }
    anims_->add(ps);
    ps->start(kTrailSeconds);
    anims_->tween(caption_, SLIDE_SECONDS, Easing::EASE_OUT_BACK, {{"x", c}});
    // The emitter has its own tween, with the same easing but a longer time, so it lags behind the
    // caption. It ends at c + w, the caption's right edge: with the numbers above it runs from
    // -200 to 340.
    auto trail = std::make_shared<platform::gpu::Tween>(ps, kTrailSeconds, Easing::EASE_OUT_BACK);
    // The tween's getter and setter hold the particles weakly, so they neither keep them alive nor
    // touch them after clean().
    std::weak_ptr<platform::gpu::particles::ParticleDisplay> weakPs = ps;
    trail->animate(
        [weakPs] {
            auto p = weakPs.lock();
            return p ? p->emitterX() : 0.0;
        },
        [weakPs](double v) {
            if (auto p = weakPs.lock())
                p->setEmitterX(v);
        },
        c + w);
    trail->onComplete([this] { slideOut(); });
    anims_->add(trail);
}

void IntroOutroAnim::slideOut() {
    if (!anims_ || !caption_)
        return;
    const double wid = Engine::inst ? Engine::inst->wid : 480;
    // The trail's first run was timed to end with its tween, so emission is started again for the
    // way out.
    ps->start(SLIDE_SECONDS);
    auto out =
        std::make_shared<platform::gpu::Tween>(caption_, SLIDE_SECONDS, Easing::EASE_IN_BACK);
    out->animate("x", wid);
    std::weak_ptr<platform::gpu::particles::ParticleDisplay> weakPs = ps;
    std::weak_ptr<platform::gpu::Image> weakCaption = caption_;
    // On the way out the emitter follows the caption's left edge, the side that trails as it moves
    // right, so the two stay together through the easing.
    out->onUpdate([weakPs, weakCaption] {
        auto p = weakPs.lock();
        auto cap = weakCaption.lock();
        if (p && cap)
            p->setEmitterX(cap->x());
    });
    out->onComplete([this] { finish(); });
    anims_->add(out);
}

void IntroOutroAnim::finish() {
    // Taken out first, because clean() clears the member, and so does the removal from the stage
    // through its listener. The callback runs last, when the banner is already off the display.
    auto done = std::move(onAnimFinished);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    onAnimFinished = nullptr;
    // Keeps the banner alive to the end of this method, as the parent may hold the last reference
    // to it.
    auto self = shared_from_this();
    clean();
    removeFromParent();
    if (done)
        done();
}

void IntroOutroAnim::playSound() const {
    auto* sound = SoundManager::inst;
    const char* id = soundOf(type);
    if (sound && sound->SOUND_ON && id)
        sound->playSFX(id, kVolume);
}

// Runs from finish(), from the removal listener and from the destructor, often more than once for
// one banner, so each step must bear repeating.
void IntroOutroAnim::clean() {
    onAnimFinished = nullptr;
    anims_.reset();
    if (ps) {
        ps->stop(true);
        ps->dispose();
        ps.reset();
    }
}

}  // namespace hidden_objects::ui::effects
