/*
 * Fills an overlay panel with a title, the saved coin balance and a help text, each of which
 * tweens in from its own offset. The constructor sets the panel up, gives it a close button and
 * starts the entrance. The button plays that entrance backwards, and its end leads into close(),
 * which fades the panel, runs the caller's callback and then takes it off its parent.
 */
#include "hidden_objects/overlays/CoinsStatus.h"

#include "hidden_objects/LocalStorage.h"
#include "hidden_objects/utils/DrawUtils.h"
#include "hidden_objects/utils/IntConversion.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using platform::tween::Ease;
using utils::DrawUtils;
using utils::toInt32;

namespace {

constexpr double kPanelTop = 0.3;
constexpr double kTitleSize = 38;
constexpr double kInfoSize = 19;

}  // namespace

CoinsStatus::CoinsStatus(bool, std::function<void()> onClosed) : onClosed(std::move(onClosed)) {
    setName("CoinsStatus");
    setup(toInt32(hei * kPanelTop), true);
    reportLevelSelect();
    addCloseButton(whileAlive([this] { playTransitionOut(); }));
    // Opening the panel is enough to turn the hint off; nothing has to be pressed.
    if (!storage->coinsHintSeen)
        storage->turnOffCoinsHint();
    animateIn();
}

void CoinsStatus::createContent() {
    auto title =
        DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid, TITLE, kTitleSize * scaleFactor);
    const double titleHei = title->height();
    usedTeens_arr.push_back(fromTween(
        title, {property(title, &DisplayObject::y, &DisplayObject::setY, title->y() - titleHei),
                property(title, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    // Negative because the title starts above its resting place: a title 50 high starts at y - 50
    // and stores -50 here.
    animModifiedHei = -toInt32(titleHei);
    nextY += toInt32(titleHei + 2 * vMargin);

    auto block = createCoinStatus(CAPTION, storage->numTokens);
    block->setName("coinStatus");
    // Centres the block: 200 wide in a 480 wide panel gives x = 140. Its tween starts at -wid, so
    // it enters from the left, while the info text below enters from the right.
    block->setX(toInt32((wid - block->width()) / 2));
    block->setY(nextY);
    contentLevel->addChild(block);
    usedTeens_arr.push_back(
        fromTween(block, {property(block, &DisplayObject::x, &DisplayObject::setX, -wid),
                          property(block, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    nextY += toInt32(block->height() + vMargin);

    auto info = DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid, INFO,
                                           kInfoSize * scaleFactor);
    usedTeens_arr.push_back(
        fromTween(info, {property(info, &DisplayObject::x, &DisplayObject::setX, wid),
                         property(info, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
}

void CoinsStatus::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    close();
}

void CoinsStatus::close() {
    // closing_ lets only the first call through, so a second back key press during the fade can't
    // run onClosed twice.
    if (gameInsideConfigurator || closing_)
        return;
    closing_ = true;
    killOwnTweens();
    fadeTo(0, FADE_SECONDS, Ease::quintOut, whileAlive([this] {
               // The caller's callback and the removal may drop the last reference to it.
               auto self = shared_from_this();
               // The callback runs from a local copy, so the function object outlives the call
               // whatever happens to the member meanwhile.
               if (auto done = onClosed)
                   done();
               removeFromParent(true);
           }));
}

void CoinsStatus::cleanUp() {
    killOwnTweens();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays
