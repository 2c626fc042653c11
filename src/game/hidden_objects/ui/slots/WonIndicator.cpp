/*
 * Shows a caption and a row of coins inside a mask, and counts the coins down as they land. The
 * constructor does everything in order: caption, coins, then the animation that starts both. Each
 * landing credits one coin, and the last one also reports the end; without coins the end is
 * reported at once. A shared token marks the object as alive, so a coin that lands after disposal
 * changes nothing.
 */
#include "game/hidden_objects/ui/slots/WonIndicator.h"

#include <algorithm>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/slots/DisplayHelper.h"
#include "game/hidden_objects/ui/slots/FlyingSlotCoin.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"
#include "platform/gpu/anim/Easing.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::ui::slots {

namespace {

// The caption's times in seconds and its resting place as a share of the height. Rise and fade
// start together, so it is up at 0.5, starts to fade at 2 and is gone at 2.3.
constexpr double kRiseSeconds = 0.5;
constexpr double kRiseTo = 0.1;
constexpr double kFadeDelay = 2;
constexpr double kFadeSeconds = 0.3;
constexpr double kFontShare = 6.5;
constexpr double kGlowStrength = 10;
// Height shares that add up: a coin sits 0.3 down in a row that itself sits at 0.8, so it starts
// at 1.1 of the height, past the lower edge.
constexpr double kRowY = 0.3;
constexpr double kRowAt = 0.8;

}  // namespace

WonIndicator::WonIndicator(double width, double height, const std::string& text, int coins,
                           platform::gpu::Point target, std::function<void()> creditCallback,
                           std::function<void(bool)> finalCallback)
    : width_(std::max(1.0, width)),
      height_(std::max(1.0, height)),
      _creditCallback(std::move(creditCallback)),
      _finalCallback(std::move(finalCallback)),
      _coinCounter(std::max(0, coins)),
      _didWinMoney(coins > 0),
      sound_mgr(&SoundManager::getInstance()),
      clock_(DisplayHelper::clock()) {
    setName("wonIndicator");
    setTouchable(false);
    setMask(std::make_shared<platform::gpu::Quad>(width_, height_));
    drawCaption(text);
    buildCoins(_coinCounter, target);
    animate();
    // Comes last, when caption and row exist. The caller does not hold the finished object yet, so
    // the callback must not rely on it.
    if (!_didWinMoney && _finalCallback)
        _finalCallback(false);
}

void WonIndicator::drawCaption(const std::string& text) {
    using namespace platform::classic;
    TextBox box;
    text::TextStyle style;
    style.font = Config::getInstance().normalFontName;
    style.size = int(height_ / kFontShare);
    style.bold = true;
    style.color = CAPTION_COLOUR;
    style.align = text::TextAlign::Center;
    box.setDefaultStyle(style);
    box.setSize(width_, height_);
    box.setText(text);
    GlowEffect glow;
    glow.color = GLOW_COLOUR;
    glow.alpha = 1;
    glow.blurX = glow.blurY = 4 * Engine::SCALE;
    glow.strength = kGlowStrength;
    box.setEffects({glow});
    Canvas canvas(int(width_), int(height_), true, 0);
    canvas.draw(box);
    texture_ = platform::gpu::Texture::fromPixelBuffer(canvas.pixels());
    utils::Garbage::add(std::weak_ptr<platform::gpu::Texture>(texture_));
    caption_ = std::make_shared<platform::gpu::Image>(texture_);
    caption_->setName("caption");
    // Starts at the window's lower edge, outside the mask, and rises into view from there.
    caption_->setY(height_);
    addChild(caption_);
}

void WonIndicator::buildCoins(int count, platform::gpu::Point target) {
    _coins = std::make_shared<platform::gpu::Sprite>();
    _coins->setName("coins");
    // The coins' callbacks hold this object by plain pointer, so they check the token before
    // touching it.
    std::weak_ptr<int> alive = alive_;
    const double size = COIN_SIZE * Engine::SCALE;
    for (int k = 0; k < count; ++k) {
        auto coin = std::make_shared<FlyingSlotCoin>(
            target,
            [this, alive](int32_t) {
                if (!alive.expired())
                    done();
            },
            COIN_DELAY * k, k == 0);
        coin->setName("coin");
        coin->setWidth(size);
        coin->setHeight(size);
        coin->setX(COIN_GAP * k);
        coin->setY(kRowY * height_);
        // Putting each coin at index 0 draws later ones behind earlier ones, which leaves the
        // first coin on top with the highest index.
        _coins->addChildAt(coin, 0);
    }
    if (count > 0) {
        // Bounds are taken in the row's own coordinates, as the pivot is, so the row is centred on
        // the middle of the window however many coins it has.
        const auto bounds = _coins->getBounds(_coins.get());
        _coins->setPivotX(bounds.x + bounds.width / 2);
    }
    _coins->setX(0.5 * width_);
    _coins->setY(kRowAt * height_);
    addChild(_coins);
}

void WonIndicator::animate() {
    clock_.tween(caption_, kRiseSeconds, platform::gpu::Easing::EASE_OUT,
                 {{"y", kRiseTo * height_}});
    if (auto fade =
            clock_.tween(caption_, kFadeSeconds, platform::gpu::Easing::EASE_IN, {{"alpha", 0}}))
        fade->setDelay(kFadeDelay);
    // Runs from the highest index down, so the first coin starts first; going backwards also keeps
    // the remaining indexes right if a coin leaves the row.
    for (int i = _coins->numChildren() - 1; i >= 0; --i)
        if (auto* coin = dynamic_cast<FlyingSlotCoin*>(_coins->getChildAt(i)))
            coin->start();
}

void WonIndicator::done() {
    // The credit comes before the count goes down, so coinsToLand still includes this coin during
    // the callback. With three coins there are three credits, and the final call follows the
    // third.
    if (_creditCallback)
        _creditCallback();
    --_coinCounter;
    sound_mgr->playSFX("cling");
    if (_coinCounter == 0 && _finalCallback)
        _finalCallback(true);
}

void WonIndicator::dispose() {
    // The token goes first, so nothing torn down below can still reach done.
    alive_.reset();
    clock_.purge();
    Sprite::dispose();
}

}  // namespace hidden_objects::ui::slots
