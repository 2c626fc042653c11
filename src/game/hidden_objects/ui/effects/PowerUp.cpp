/*
 * Floats the points won or lost above a target in the container. Constructing a PowerUp does all
 * the work: show() adds an image and tweens it, and the tween's end removes that image, so the
 * PowerUp itself needn't outlive the call. The drawn text is cached in statics shared by all
 * instances, and containerScale has to be set before a text is shown, as both the size and the
 * cache depend on it.
 */
#include "game/hidden_objects/ui/effects/PowerUp.h"

#include "game/hidden_objects/ui/effects/GlowText.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::ui::effects {

namespace {
constexpr double kStartRise = 1.7;
constexpr double kEndRise = 2.8;
constexpr double kFontShare = 0.7;
constexpr double kGlowBlur = 4;
}  // namespace

PowerUp::PowerUp(platform::gpu::DisplayObjectContainer& container, int value,
                 const level::SceneItem& target, int itemSize) {
    if (target.gfx)
        show(container, value, *target.gfx, itemSize);
}

PowerUp::PowerUp(platform::gpu::DisplayObjectContainer& container, int value,
                 const platform::gpu::DisplayObject& target, int itemSize) {
    show(container, value, target, itemSize);
}

std::shared_ptr<platform::gpu::Texture> PowerUp::texture(int value, int unit) {
    // Keyed on everything the picture shows, so a new size or scale is drawn anew.
    if (cached_ && cachedValue_ == value && cachedUnit_ == unit && cachedScale_ == containerScale)
        return cached_;
    // std::to_string already writes the minus sign of a negative value. Zero has no sign and is
    // red.
    const std::string text = value > 0 ? "+" + std::to_string(value) : std::to_string(value);
    const uint32_t color = value > 0 ? 0x00FF00 : 0xFF0000;
    cached_ = glowText(text, 2 * unit, unit, kFontShare * unit, color, kGlowBlur / containerScale);
    cachedValue_ = value;
    cachedUnit_ = unit;
    cachedScale_ = containerScale;
    ++drawCount_;
    return cached_;
}

// The reference is dropped without disposing of the texture, as images still floating may be using
// it.
void PowerUp::releaseCache() {
    cached_.reset();
    cachedValue_ = 0;
    cachedUnit_ = 0;
    cachedScale_ = 0;
}

void PowerUp::show(platform::gpu::DisplayObjectContainer& container, int value,
                   const platform::gpu::DisplayObject& target, int itemSize) {
    const double scale = containerScale > 0 ? containerScale : 1;
    // Turns a size on screen into container units: an itemSize of 60 at scale 0.5 becomes 120. It
    // is at least 1, so the box has some extent.
    const int unit = std::max(1, utils::toInt32(itemSize / scale));
    auto img = std::make_shared<platform::gpu::Image>(texture(value, unit));
    img->setName("powerUp");
    img->setTouchable(false);
    // The box is two units wide, so one unit to the left centres it on the target's reference
    // point.
    img->setX(target.x() - unit);
    // The top starts 1.7 units above that point and the tween ends at 2.8, a rise of 1.1 units.
    img->setY(target.y() - kStartRise * unit);
    container.addChild(img);
    auto* clock = level::levelClock();
    if (!clock)
        return;
    // Several texts can float at once, so each tween's end refers to its own image, weakly.
    std::weak_ptr<platform::gpu::Image> weak = img;
    clock
        ->tween(img, SECONDS, level::EASE_OUT_QUINT,
                {{"y", target.y() - kEndRise * unit}, {"alpha", 0}})
        ->onComplete([weak] {
            if (auto i = weak.lock())
                i->removeFromParent();
        });
}

}  // namespace hidden_objects::ui::effects
