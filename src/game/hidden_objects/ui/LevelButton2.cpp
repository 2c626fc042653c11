/*
 * Builds a thumbnail once, in draw, and then reports taps on it. Sizes flow from one number: the
 * given size sets the inner width, the sample picture's proportions turn that into a height, and
 * the strip, text, lock and coin take shares of those. The sample texture, lock texture and text
 * format are static, filled when a thumbnail first needs them and kept for later ones until
 * resetShared. The state string picks the locked, purchasable or plain look and goes back to the
 * caller on a tap.
 */
#include "game/hidden_objects/ui/LevelButton2.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/vo/LevelVO.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/text/TextField.h"
#include "platform/gpu/touch/TouchEvent.h"

namespace hidden_objects::ui {

using platform::gpu::Image;
using platform::gpu::Quad;
using platform::gpu::TouchPhase;
using utils::toInt32;

namespace {

constexpr double kPressedAlpha = 0.8;
constexpr uint32_t kLockedPictureTint = 0x555555;
constexpr uint32_t kLockedStripTint = 0x565656;
constexpr uint32_t kLockedTextColour = 0xDADADA;
constexpr double kStripAlpha = 0.8;
// The content pack's thumbnails are 2:3; used only when the sample picture is missing.
constexpr double kFallbackAspect = 1.5;

// Gives null while there is no asset store; the callers then draw without the picture.
std::shared_ptr<platform::gpu::Texture> texture(const std::string& name) {
    return Root::assets ? Root::assets->getTexture(name) : nullptr;
}

}  // namespace

// Thumbnails already built keep their look; the next one built fetches the textures and sizes the
// text anew.
void LevelButton2::resetShared() {
    SAMPLE_TH_TEX.reset();
    LOCK_TEX.reset();
    fmt.reset();
}

LevelButton2::LevelButton2(int32_t size, int32_t idx, std::string state, Selected onSelected,
                           double scaleFactor)
    : size_(size),
      idx_(idx),
      state_(std::move(state)),
      onSelected_(std::move(onSelected)),
      scaleFactor_(scaleFactor) {
    setName("level" + std::to_string(idx));
    draw();
    touch_ = addEventListener(platform::gpu::TouchEvent::TOUCH,
                              [this](platform::events::Event& e) { onTouch(e); });
}

void LevelButton2::draw() {
    const auto& config = Config::getInstance();
    borderSize_ = config.levelsBorderSize * scaleFactor_;
    // With a size of 110 and a border of 5 the inner width is 100; a 2:3 sample then gives a frame
    // height of 150, a picture height of 140 and a strip height of 35.
    thWid_ = toInt32(size_ - 2 * borderSize_);
    origW_ = size_;
    isLocked_ = state_ == vo::LevelVO::LOCKED || state_ == vo::LevelVO::LOCKED_UNPLAYED;
    canBeUnlocked_ = state_ == vo::LevelVO::CAN_BE_UNLOCKED;

    if (!SAMPLE_TH_TEX)
        SAMPLE_TH_TEX = texture("bg0");
    if (SAMPLE_TH_TEX && SAMPLE_TH_TEX->width() > 0) {
        origH_ = toInt32(SAMPLE_TH_TEX->height() * thWid_ / SAMPLE_TH_TEX->width());
    } else {
        utils::qmtrace("LevelButton2: no thumbnail bg0; thumbnails take the 2:3 shape");
        origH_ = toInt32(thWid_ * kFallbackAspect);
    }
    thHei_ = toInt32(origH_ - 2 * borderSize_);
    thumbBottomHei_ = toInt32(0.25 * thHei_);
    // Sized from this thumbnail's strip and then shared, so thumbnails of another size need
    // resetShared first to get a text size of their own.
    if (!fmt) {
        platform::gpu::text::TextFormat f;
        f.font = config.normalFontName;
        f.size = 0.7 * thumbBottomHei_;
        f.color = colors::ColorScheme::level_select_text_color;
        f.hAlign = platform::gpu::text::HAlign::Center;
        f.vAlign = platform::gpu::text::VAlign::Top;
        f.italic = true;
        fmt = f;
    }

    addChild(
        std::make_shared<Quad>(origW_, origH_, colors::ColorScheme::level_select_border_color));
    // Indices past the scene count reuse pictures: with 20 scenes, index 25 shows bg5 but is
    // numbered 26. The check avoids a remainder by zero.
    const int32_t scene = Root::NUM_LEVELS > 0 ? idx_ % Root::NUM_LEVELS : idx_;
    std::shared_ptr<Image> picture;
    if (auto tex = texture("bg" + std::to_string(scene))) {
        picture = std::make_shared<Image>(tex);
        picture->setWidth(thWid_);
        picture->setHeight(thHei_);
        picture->setX(borderSize_);
        picture->setY(borderSize_);
        addChild(picture);
    } else {
        utils::qmtrace("LevelButton2: no thumbnail bg" + std::to_string(scene));
    }
    auto strip = std::make_shared<Quad>(thWid_, thumbBottomHei_,
                                        colors::ColorScheme::level_select_bg_bottom_color);
    strip->setAlpha(kStripAlpha);
    strip->setX(borderSize_);
    // Ends level with the picture's lower edge: 140 - 35 + 5 = 110, and 110 + 35 = 145 = 5 + 140.
    strip->setY(thHei_ - thumbBottomHei_ + borderSize_);
    addChild(strip);

    // A copy, so that the locked colour doesn't reach the shared format.
    auto format = *fmt;
    if (isLocked_)
        format.color = kLockedTextColour;
    auto number = std::make_shared<platform::gpu::text::TextField>(
        thWid_, thumbBottomHei_, std::to_string(idx_ + 1), format);
    number->setName("number");
    number->setX(0);
    number->setY(thHei_ - thumbBottomHei_ + (thumbBottomHei_ - number->height()) / 2);
    number->setTouchable(false);
    addChild(number);

    if (isLocked_) {
        if (picture)
            picture->setColor(kLockedPictureTint);
        strip->setColor(kLockedStripTint);
        addLockIcon();
    } else if (canBeUnlocked_) {
        addCoin();
    }
    // Measured last, as the bounds must take in the children added above. The caller's x and y
    // then place the middle of the thumbnail.
    auto bounds = getBounds(this);
    setPivotX(bounds.x + bounds.width / 2);
    setPivotY(bounds.y + bounds.height / 2);
}

void LevelButton2::addLockIcon() {
    // Inside the configurator the texture is fetched afresh for each lock instead of being reused.
    if (!LOCK_TEX || (Engine::inst && Engine::inst->gameInsideConfigurator))
        LOCK_TEX = texture("lock");
    if (!LOCK_TEX) {
        utils::qmtrace("LevelButton2: no lock picture");
        return;
    }
    const auto& config = Config::getInstance();
    auto lock = std::make_shared<Image>(LOCK_TEX);
    lock->setName("lock");
    lock->setAlpha(config.levelsLockIconAlpha);
    lock->setTouchable(false);
    // Added first: a size is measured in the parent's space.
    addChild(lock);
    lock->setHeight(thWid_ * config.levelsLockIconSize);
    // Copies the scale that setHeight produced, so the picture keeps its proportions.
    lock->setScaleX(lock->scaleY());
    const int32_t pad = toInt32(0.02 * thWid_);
    lock->setX(thWid_ - (lock->width() + pad));
    lock->setY(pad);
}

void LevelButton2::addCoin() {
    auto coin = std::make_shared<coins::SpinningCoin>(coins::SpinningCoin::MODE_SPINNING, false);
    coin->setName("coin");
    coin->setTouchable(false);
    addChild(coin);
    coin->setHeight(0.3 * thWid_);
    coin->setScaleX(coin->scaleY());
    const int32_t pad = toInt32(0.05 * thWid_);
    // For an inner width of 100 the coin is 30 high with a margin of 5, so one as wide as it is
    // high goes to x = 65.
    coin->setX(thWid_ - (coin->width() + pad));
    coin->setY(pad);
}

void LevelButton2::onTouch(platform::events::Event& e) {
    // The cast relies on this listener being registered for TouchEvent::TOUCH alone.
    auto& event = static_cast<platform::gpu::TouchEvent&>(e);
    if (event.getTouch(*this, TouchPhase::Began)) {
        setAlpha(kPressedAlpha);
        return;
    }
    const auto* ended = event.getTouch(*this, TouchPhase::Ended);
    if (!ended)
        return;
    // The touch position is global, so the bounds are taken in the stage's space to match.
    if (!getBounds(stage()).contains(ended->global.x, ended->global.y))
        return;
    SoundManager::getInstance().playClick();
    setAlpha(1);
    // Locked levels are reported too; the callback gets the state to decide by.
    if (onSelected_)
        onSelected_(idx_, state_);
}

}  // namespace hidden_objects::ui
