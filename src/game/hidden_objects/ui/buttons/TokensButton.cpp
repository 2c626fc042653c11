/*
 * Draws a translucent outlined pill, lays a CoinCounter over it and reports taps on the pill to
 * the caller. The first amount comes from local storage; later ones come from Root, read by update
 * whenever the stage sends COINUPDATE. That subscription is made on arrival at the stage and
 * dropped on leaving it, while the button's own listeners last until dispose.
 */
#include "game/hidden_objects/ui/buttons/TokensButton.h"

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gpu/display/Stage.h"

namespace hidden_objects::ui::buttons {

using utils::toInt32;

namespace {

constexpr double kWidth = 100;
constexpr double kHeight = 32;
constexpr double kLine = 2;
constexpr double kFillAlpha = 0.25;
constexpr double kCorner = 0.2;
constexpr double kCounterHeight = 34;
constexpr double kCounterX = 5;
constexpr double kCounterY = 1;

}  // namespace

TokensButton::TokensButton(std::function<void()> a_onSelected, bool yellow)
    : onSelected(std::move(a_onSelected)), engineScale(Engine::SCALE), yellow(yellow) {
    // The background comes first: it must lie under the counter, and the tap recogniser below is
    // created on it.
    drawBackground();
    // A negative stored count is shown as 0.
    cc = std::make_shared<coins::CoinCounter>(
        std::max(0, LocalStorage::getInstance(Root::GAME_ID).numTokens), std::nullopt, yellow);
    // The factor is derived from the counter's own height, so it must be read before any scaling.
    // At an engine scale of 2, a counter 68 high gets 34 * 2 / 68 = 1.
    cc->setScale(kCounterHeight * engineScale / cc->height());
    cc->setX(kCounterX * engineScale);
    cc->setY(kCounterY * engineScale);
    // Taps on the counter fall through to the pill.
    cc->setTouchable(false);
    addChild(cc);
    bgTap = platform::gesture::TapRecogniser::create(_background);
    listeners_ += bgTap->on(platform::gesture::GestureEvent::RECOGNIZED, [this](const auto&) {
        SoundManager::getInstance().playClick();
        // The action may remove this button, so a reference is held until it returns.
        auto self = shared_from_this();
        if (onSelected)
            onSelected();
    });
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) {
        if (auto* s = stage())
            coinUpdate_ = s->addEventListener(COINUPDATE, [this](auto&) { update(); });
    });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { coinUpdate_.remove(); });
}

void TokensButton::drawBackground() {
    const double w = kWidth * engineScale;
    const double h = kHeight * engineScale;
    const double s = kLine * engineScale;
    platform::classic::ShapeNode pill;
    auto& d = pill.drawing();
    // A clear rectangle keeps the picture at its full size.
    d.beginFill(0x000000, 0);
    d.drawRect(0, 0, w, h);
    d.endFill();
    d.lineStyle(s, OUTLINE, 1, true);
    d.beginFill(0x000000, kFillAlpha);
    // The shape is inset by the line's thickness on each side to keep the outline inside the
    // picture. At scale 1 that is a 96 by 28 rectangle at (2, 2) in a 100 by 32 picture.
    d.drawRoundRect(s, s, w - 2 * s, h - 2 * s, toInt32(kCorner * h));
    d.endFill();
    // The fraction of a pixel is cut off, and each side is at least 1.
    auto bitmap = std::make_shared<platform::classic::Canvas>(std::max(1, int(w)),
                                                              std::max(1, int(h)), true, 0);
    bitmap->draw(pill, {}, true);
    auto texture = platform::gpu::Texture::fromPixelBuffer(bitmap->pixels());
    utils::Garbage::add(bitmap, texture);
    _background = std::make_shared<platform::gpu::Image>(texture);
    addChild(_background);
}

void TokensButton::update() {
    cc->setAmount(Root::numTokens());
}

void TokensButton::showCoinsRewardAnim(int32_t videoCoinsReward) {
    utils::qmtrace("TokensButton showCoinsRewardAnim " + std::to_string(videoCoinsReward));
    cc->showCoinsRewardAnim(videoCoinsReward);
}

void TokensButton::dispose() {
    // The stage's listener is removed by hand, because the next line also drops the
    // REMOVED_FROM_STAGE handler that would otherwise do it.
    coinUpdate_.remove();
    listeners_.removeAll();
    if (bgTap)
        bgTap->dispose();
    Sprite::dispose();
}

}  // namespace hidden_objects::ui::buttons
