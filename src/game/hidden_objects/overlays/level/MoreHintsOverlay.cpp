/*
 * Shows the hint status over the current screen and changes the stored hint count on a claim or a
 * purchase. The constructor pauses a running level before the panel is built, and finish resumes
 * it. Claiming, buying, going back and close all end in finish, whose argument tells the callback
 * whether hints were added. Only going back plays the exit animation first, so its finish comes
 * later, from onReverseAnimComplete.
 */
#include "game/hidden_objects/overlays/level/MoreHintsOverlay.h"

#include <cmath>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/runtime/RunLoop.h"
#include "platform/tween/Ease.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using ui::buttons::MenuButton;
using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.3;
constexpr double kTitleSize = 42;
constexpr double kCountSize = 28;
constexpr double kButtonShare = 0.9;
constexpr double kButtonHeight = 75;
constexpr double kButtonGap = 8;
constexpr double kPanelFadeSeconds = 0.9;
constexpr double kTextLines = 4;

// The saved dates are milliseconds of the run loop's clock.
double now() {
    // Without a current run loop the time counts as 0.
    auto* loop = platform::runtime::RunLoop::current();
    return loop ? loop->now() : 0;
}
}  // namespace

std::string MoreHintsOverlay::freeHintTimerText(double msLeft) {
    // Both steps round down, so a started minute is not counted: 150000 ms is 150 seconds and
    // reads "2 minutes", while 90000 ms reads "1 minute".
    const auto seconds = static_cast<int64_t>(std::floor(msLeft / 1000));
    const auto minutes = static_cast<int64_t>(std::floor(double(seconds) / 60));
    const int64_t shown = minutes % 60;
    return "One free hint awarded in:\n" + std::to_string(shown) +
           (shown > 1 ? " minutes" : " minute");
}

MoreHintsOverlay::MoreHintsOverlay(std::function<void(bool)> onClose, bool a_isReload)
    : _onCloseCallback(std::move(onClose)), _isReload(a_isReload) {
    setName("MoreHintsOverlay");
    if (rootInst)
        if (auto game = std::dynamic_pointer_cast<screens::Game>(rootInst->currentScreen)) {
            _game = game;
            game->pauseGame();
        }
    setup(toInt32(hei * kPanelTop), true);
    addCloseButton(whileAlive([this] { goBack(); }));
    animateIn();
    if (auto* panel = bgLevel->getChildByName("panel")) {
        // The panel's own alpha is saved before it is set to 0, because the fade has to end at
        // that value and not at full opacity.
        const double shown = panel->alpha();
        panel->setAlpha(0);
        auto p = panel->shared_from_this();
        platform::tween::TweenVars vars;
        platform::tween::Tween::to(
            platform::tween::TweenTarget::of(p), kPanelFadeSeconds,
            {property(p, &DisplayObject::alpha, &DisplayObject::setAlpha, shown)}, vars);
    }
}

void MoreHintsOverlay::createContent() {
    // Missing storage counts as zero hints, so the title reads "Out of hints"; the check on
    // storage below then keeps the free-hint line from being built.
    const int32_t hints = storage ? storage->hintsLeft() : 0;
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid,
                                                    hints == 0 ? "Out of hints" : "Hint status",
                                                    kTitleSize * scaleFactor);
    title->setName("title");
    const double titleHei = title->height();
    usedTeens_arr.push_back(fromTween(
        title, {property(title, &DisplayObject::y, &DisplayObject::setY, title->y() - titleHei),
                property(title, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    animModifiedHei = -toInt32(titleHei);
    nextY += toInt32(titleHei + 2 * vMargin);

    // The free-hint line needs both an empty count and a saved date. With no hints and no date
    // neither branch runs, and the buttons follow the title directly.
    if (hints == 0 && storage && storage->hintAvailDate) {
        addFreeHintLine(*storage->hintAvailDate);
    } else if (hints != 0) {
        auto count = utils::DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid,
                                                       "Hints left: " + std::to_string(hints),
                                                       kCountSize * scaleFactor);
        count->setName("hintsLeft");
        platform::tween::TweenVars vars;
        // The duration of 2 * animSpeed is counted in frames, not seconds.
        vars.useFrames = true;
        usedTeens_arr.push_back(platform::tween::Tween::from(
            platform::tween::TweenTarget::of(count), 2 * animSpeed,
            {property(count, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}, vars));
        nextY += toInt32(count->height() + 2 * vMargin);
    }
    addButton("buyHints", "Buy 5 hints for " + std::to_string(hintCost) + " coins!",
              buttonLabelSize, [this] { buyHints(); });
    addButton("Back", "Back", buttonLabelSize, [this] { goBack(); });
}

void MoreHintsOverlay::addFreeHintLine(double availDate) {
    const double msLeft = availDate - now();
    // The exact moment of the date already counts as due. The claim button then takes the place of
    // the timer text.
    if (msLeft <= 0) {
        addButton("claimHint", "Claim 1 free Hint", fontsize, [this] { claimFreeHint(); });
        return;
    }
    const double size = paragraphTextMediumSize;
    auto text = utils::DrawUtils::createMenuText(*contentLevel, margin, nextY, contentWid,
                                                 kTextLines * size, freeHintTimerText(msLeft), size,
                                                 config->normalFontName, medTextLeading);
    text->setName("freeHintTimer");
    usedTeens_arr.push_back(
        fromTween(text, {property(text, &DisplayObject::x, &DisplayObject::setX, text->x() - wid)},
                  Ease::backOut));
    nextY += toInt32(text->height() + 2 * vMargin);
}

// Adds a centred button at nextY and moves nextY below it, so buttons stack in the order of the
// calls.
std::shared_ptr<DisplayObject> MoreHintsOverlay::addButton(const std::string& name,
                                                           const std::string& label,
                                                           double labelSize,
                                                           std::function<void()> onPress) {
    const int32_t w = toInt32(wid * kButtonShare);
    const int32_t h = toInt32(kButtonHeight * scaleFactor);
    auto button =
        std::make_shared<MenuButton>(w, h, label, labelSize, whileAlive(std::move(onPress)));
    button->setName(name);
    button->setX(toInt32((wid - w) / 2.0));
    button->setY(nextY);
    contentLevel->addChild(button);
    nextY += h + toInt32(kButtonGap * scaleFactor);
    return button;
}

void MoreHintsOverlay::claimFreeHint() {
    if (storage)
        storage->setHintsLeft(storage->hintsLeft() + 1);
    // Reports true so that the owner of the callback learns that the count changed.
    finish(true);
}

void MoreHintsOverlay::buyHints() {
    // The purchase panel becomes a sibling in this overlay's parent, not a child, so it does not
    // depend on this overlay staying on the display list. Without a parent there is nowhere to
    // show it, and the press does nothing.
    auto* host = parent();
    if (!host)
        return;
    using unlock::TokensGenericUnlock;
    host->addChild(std::make_shared<TokensGenericUnlock>(
        TokensGenericUnlock::UNLOCK_HINTS, whileAlive([this] {
            // Hints are added only when the unlock panel calls back. The same hintCost goes into
            // the question and into the price passed on, so the two cannot differ.
            if (storage)
                storage->setHintsLeft(storage->hintsLeft() + HINTS_PER_PURCHASE);
            finish(true);
        }),
        "", "Do you want to buy 5 hints for " + std::to_string(hintCost) + " coins?", hintCost,
        nullptr, nullptr, "hints"));
}

// Only starts the exit; finish(false) follows once the animation has played back.
void MoreHintsOverlay::goBack() {
    playTransitionOut();
}

void MoreHintsOverlay::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    finish(false);
}

void MoreHintsOverlay::close() {
    // Closes at once, without the exit animation.
    finish(false);
}

void MoreHintsOverlay::finish(bool reload) {
    // The first call wins: if a hint is claimed while the exit animation still plays, the callback
    // gets true and the later finish(false) is ignored.
    if (finished_)
        return;
    finished_ = true;
    // Removal may drop the last outside reference to this overlay, so self keeps it alive to the
    // end of the method. The level and the callback are copied to locals first, so cleaning up
    // during removal cannot take them away.
    auto self = shared_from_this();
    auto game = _game.lock();
    auto callback = _onCloseCallback;
    removeFromParent(true);
    // The level resumes before the callback runs, so a callback that pauses it again is not undone
    // here.
    if (game)
        game->resumeGame();
    _game.reset();
    if (callback)
        callback(reload);
}

}  // namespace hidden_objects::overlays
