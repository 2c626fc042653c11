/*
 * A question with two buttons whose answer takes effect only after the exit animation. The
 * constructor's setup call reaches createContent, which stacks the title, Quit and Cancel and
 * queues the title's tween for animateIn. A press goes through choose, which stores the answer and
 * starts the reversed entrance; onReverseAnimComplete then reads the answer, removes the dialog
 * and runs the quit action if it was asked for.
 */
#include "game/hidden_objects/overlays/QuitConfirmationOverlay.h"

#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using ui::buttons::MenuButton;
using utils::toInt32;

namespace {

constexpr double kPanelTop = 0.25;
constexpr double kTitleSize = 32;
constexpr double kButtonHeight = 0.1;
constexpr double kButtonInset = 0.05;

}  // namespace

QuitConfirmationOverlay::QuitConfirmationOverlay(QuitAction onQuit) : onQuit(std::move(onQuit)) {
    setName("QuitConfirmationOverlay");
    // True selects the plain dim, so the game stays visible behind the question.
    setup(toInt32(hei * kPanelTop), true);
    animateIn();
}

void QuitConfirmationOverlay::createContent() {
    auto title = utils::DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid, QUESTION,
                                                    kTitleSize * scaleFactor);
    const double titleHei = title->height();
    // A from-tween ends at the current values, so the title must be placed first; it drops in from
    // its own height above while fading in.
    usedTeens_arr.push_back(fromTween(
        title, {property(title, &DisplayObject::y, &DisplayObject::setY, title->y() - titleHei),
                property(title, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    animModifiedHei = -toInt32(titleHei);
    nextY += toInt32(titleHei + 2 * vMargin);

    // With contentWid 400 the inset is 20 on each side and the buttons are 360 wide.
    const int32_t s = toInt32(contentWid * kButtonInset);
    const int32_t w = contentWid - 2 * s;
    const int32_t h = toInt32(hei * kButtonHeight);
    auto quit = std::make_shared<MenuButton>(w, h, "Quit", buttonLabelSize,
                                             whileAlive([this] { choose(true); }));
    quit->setName("Quit");
    quit->setX(margin + s);
    quit->setY(nextY);
    contentLevel->addChild(quit);
    auto cancel = std::make_shared<MenuButton>(w, h, "Cancel", buttonLabelSize,
                                               whileAlive([this] { choose(false); }));
    cancel->setName("Cancel");
    cancel->setX(margin + s);
    cancel->setY(nextY + h + vMargin);
    contentLevel->addChild(cancel);
}

void QuitConfirmationOverlay::choose(bool quit) {
    quiting = quit;
    playTransitionOut();
}

void QuitConfirmationOverlay::onReverseAnimComplete() {
    // Runs first so that the buttons stop listening before the answer is read.
    Overlay::onReverseAnimComplete();
    // The removal below may drop the dialog: what runs after it is taken first.
    auto self = shared_from_this();
    // Empty after Cancel, which then only removes the dialog.
    auto quitAction = quiting ? onQuit : nullptr;
    removeFromParent(true);
    if (quitAction)
        quitAction();
}

}  // namespace hidden_objects::overlays
