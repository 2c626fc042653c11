/*
 * Shows a tile whose picture and lock fill one square, and runs the unlock animation as a chain.
 * unlock starts shrink, whose completion calls grow, whose completion calls flash, so each stage
 * begins from the state the last one left. The tile keeps no handle to its tweens, and their
 * callbacks hold a bare this; the alive_ token, which dies with the tile, tells them when it is
 * gone.
 */
#include "game/hidden_objects/ui/Avatar.h"

#include <utility>

#include "game/hidden_objects/screens/map/MapPictures.h"
#include "game/hidden_objects/ui/TapFeedback.h"
#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/tween/Tween.h"

namespace hidden_objects::ui {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using platform::tween::Tween;
using platform::tween::TweenProperty;
using platform::tween::TweenTarget;

namespace {

constexpr double kCoinShare = 3.6;
constexpr double kBurstSeconds = 0.8;
constexpr double kShrinkDelay = 0.1;
constexpr double kShrinkSeconds = 1;
constexpr double kShrunkScale = 0.05;
constexpr double kGrowSeconds = 0.5;
constexpr double kFlashFrom = 0.9;
constexpr double kFlashSeconds = 0.6;

}  // namespace

Avatar::Avatar(int32_t index, int32_t size, std::function<void(Avatar&)> onSelected, bool isLocked,
               std::shared_ptr<platform::gpu::particles::ParticleDisplay> ps)
    : idx(index), locked(isLocked), size_(size), onSelected_(std::move(onSelected)), ps_(ps) {
    setName("avatar" + std::to_string(idx));
    // Width and height fix the scale, and pivot and position put the middle of the texture on the
    // middle of the tile, so the later shrink and grow work about the centre.
    auto place = [size](platform::gpu::Image& picture) {
        picture.setWidth(size);
        picture.setHeight(size);
        picture.setPivotX(picture.texture()->width() / 2);
        picture.setPivotY(picture.texture()->height() / 2);
        picture.setX(size / 2.0);
        picture.setY(size / 2.0);
    };
    picture_ = screens::map::mapPicture("avatar_" + std::to_string(idx));
    if (picture_) {
        place(*picture_);
        addChild(picture_);
    }
    if (locked) {
        lock_ = screens::map::mapPicture("avatarLock");
        if (lock_) {
            place(*lock_);
            lock_->setAlpha(LOCK_ALPHA);
            addChild(lock_);
        }
        // For a size of 100 the coin is 27 wide and both its offsets are int(100 - 13.5) = 86.
        const int32_t c = int32_t(size / kCoinShare);
        auto coin = std::make_shared<coins::SpinningCoin>(coins::SpinningCoin::MODE_INTERMITTENT);
        coin->setWidth(c);
        coin->setHeight(c);
        coin->setX(int32_t(size - c / 2.0));
        coin->setY(int32_t(size - c / 2.0));
        coin->setTouchable(false);
        addChild(coin);
        coin_ = coin;
    }
    touches_ = addEventListener(platform::gpu::TouchEvent::TOUCH,
                                [this](platform::events::Event& e) { onTouch(e); });
}

Avatar::~Avatar() = default;

// A locked tile is reported as well; the callback can tell it from an open one by its locked
// field.
void Avatar::onTouch(platform::events::Event& e) {
    if (tapWithFeedback(*this, e) && onSelected_)
        onSelected_(*this);
}

void Avatar::unlock() {
    // Cleared before the animation, so a tap during it already finds the tile open.
    locked = false;
    if (coin_) {
        removeChild(coin_.get(), true);
        coin_.reset();
    }
    if (auto ps = ps_.lock()) {
        // The tile's x and y are in its parent's space, so the emitter has to use the same space
        // for the burst to sit on the tile.
        ps->setEmitterX(x() + width() / 2);
        ps->setEmitterY(y() + height() / 2);
        ps->start(kBurstSeconds);
    }
    shrink();
}

void Avatar::shrink() {
    std::weak_ptr<int> alive = alive_;
    for (const auto& picture : {picture_, lock_}) {
        if (!picture)
            continue;
        platform::tween::TweenVars vars;
        vars.delay = kShrinkDelay;
        vars.ease = Ease::expoIn;
        // Picture and lock shrink together, but the chain hangs on the picture alone so that grow
        // runs once.
        if (picture == picture_)
            vars.onComplete = [this, alive] {
                if (!alive.expired())
                    grow();
            };
        Tween::to(TweenTarget::of(picture), kShrinkSeconds,
                  {TweenProperty::of(picture, &DisplayObject::scaleX, &DisplayObject::setScaleX,
                                     kShrunkScale),
                   TweenProperty::of(picture, &DisplayObject::scaleY, &DisplayObject::setScaleY,
                                     kShrunkScale),
                   TweenProperty::of(picture, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)},
                  std::move(vars));
    }
}

void Avatar::grow() {
    if (lock_) {
        removeChild(lock_.get(), true);
        lock_.reset();
    }
    if (!picture_)
        return;
    // This is the scale that setWidth gave in the constructor: a texture 64 wide on a tile of 128
    // needs 2. Each axis has its own, as the texture need not be square.
    const double full = size_ / picture_->texture()->width();
    const double fullY = size_ / picture_->texture()->height();
    std::weak_ptr<int> alive = alive_;
    platform::tween::TweenVars vars;
    vars.ease = Ease::backOut;
    vars.onComplete = [this, alive] {
        if (!alive.expired())
            flash();
    };
    Tween::to(
        TweenTarget::of(picture_), kGrowSeconds,
        {TweenProperty::of(picture_, &DisplayObject::scaleX, &DisplayObject::setScaleX, full),
         TweenProperty::of(picture_, &DisplayObject::scaleY, &DisplayObject::setScaleY, fullY),
         TweenProperty::of(picture_, &DisplayObject::alpha, &DisplayObject::setAlpha, 1)},
        std::move(vars));
}

void Avatar::flash() {
    if (!picture_)
        return;
    filter_ = std::make_shared<platform::gpu::ColorMatrixFilter>();
    picture_->setFilter(filter_);
    // The filter has to be in place by now, as setBrightness would otherwise just store the value.
    // The tween then runs from 0.9 down to 0.
    setBrightness(kFlashFrom);
    std::weak_ptr<int> alive = alive_;
    platform::tween::TweenVars vars;
    vars.ease = Ease::quintOut;
    Tween::to(TweenTarget::watched(this, alive_), kFlashSeconds,
              {{[this] { return brightness_; }, [this](double b) { setBrightness(b); }, 0}},
              std::move(vars));
}

void Avatar::setBrightness(double b) {
    brightness_ = b;
    if (!filter_)
        return;
    // Resets first so that b is the whole adjustment, not one added to that of the frame before.
    filter_->reset();
    filter_->adjustBrightness(b);
}

}  // namespace hidden_objects::ui
