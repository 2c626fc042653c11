/*
 * Announces the bonus round and hands over to the start callback once the panel has animated away.
 * The constructor stores the callback, lets setup build the title, text and button through
 * createContent, plays a sound and starts the entrance. Continue only starts the reversed
 * entrance; onReverseAnimComplete makes the actual hand-over.
 */
#include "game/hidden_objects/overlays/level/BonusModeOverlay.h"

#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using ui::buttons::MenuButton;
using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.3;
constexpr double kTitleSize = 48;
constexpr double kTextSize = 30;
constexpr double kButtonHeight = 60;
}  // namespace

BonusModeOverlay::BonusModeOverlay(std::function<void()> onStart) {
    setName("BonusModeOverlay");
    onLoadStartBonusRound = std::move(onStart);
    // Must come before animateIn, because createContent fills the list of tweens that the entrance
    // is built from.
    setup(toInt32(hei * kPanelTop));
    // The sound manager may be absent, and the panel then appears silently.
    if (sound_mgr)
        sound_mgr->playGameOverWon();
    animateIn();
}

void BonusModeOverlay::createContent() {
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid, "Bonus mode!",
                                                    kTitleSize * scaleFactor);
    const double titleHei = title->height();
    usedTeens_arr.push_back(fromTween(
        title, {property(title, &DisplayObject::y, &DisplayObject::setY, title->y() - titleHei),
                property(title, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    animModifiedHei = -toInt32(titleHei);
    // nextY is the running cursor: each block is placed at it and then moves it down by its own
    // height plus a gap.
    nextY += toInt32(titleHei + vMargin);

    auto text = utils::DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid, TEXT,
                                                  kTextSize * scaleFactor);
    text->setName("bonusText");
    // Starts two screen widths to the left of its resting place, 960 pixels on a 480 screen, and
    // backOut carries it slightly past that place before it settles.
    usedTeens_arr.push_back(fromTween(
        text, {property(text, &DisplayObject::x, &DisplayObject::setX, text->x() - 2 * wid)},
        Ease::backOut));
    nextY += toInt32(text->height() + 2 * vMargin);

    auto button = std::make_shared<MenuButton>(
        contentWid, toInt32(kButtonHeight * scaleFactor), "Continue", buttonLabelSize,
        whileAlive([this] { playTransitionOut(); }), false, true);
    button->setName("Continue");
    button->setX(margin);
    button->setY(nextY);
    contentLevel->addChild(button);
}

// Leaves removing the overlay to the callback, so the base must finish its own work first.
void BonusModeOverlay::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    if (onLoadStartBonusRound)
        onLoadStartBonusRound();
}

}  // namespace hidden_objects::overlays
