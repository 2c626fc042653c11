/*
 * Carries a notice from building to removal: open() runs the subclass's createContent() through
 * setup(), and both ways out end in close(), which closing_ lets through once.
 */
#include "game/hidden_objects/overlays/NoticeOverlay.h"

#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::overlays {

using platform::gpu::DisplayObject;
using utils::toInt32;

NoticeOverlay::NoticeOverlay(std::function<void()> onClosed) : onClosed_(std::move(onClosed)) {}

void NoticeOverlay::open(double panelTop) {
    setup(toInt32(hei * panelTop), true);
    addCloseButton(whileAlive([this] { playTransitionOut(); }));
    reportLevelSelect();
}

double NoticeOverlay::addTitle(const std::string& text, double size) {
    auto title =
        utils::DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid, text, size * scaleFactor);
    const double height = title->height();
    usedTeens_arr.push_back(fromTween(
        title, {property(title, &DisplayObject::y, &DisplayObject::setY, title->y() - height),
                property(title, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    return height;
}

void NoticeOverlay::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    close();
}

void NoticeOverlay::close() {
    if (gameInsideConfigurator || closing_)
        return;
    // Set before the fade, so pressing back again during its 0.7 seconds does not start a second
    // one and call onClosed twice.
    closing_ = true;
    // The 0.9 second fade-in from setup() may still be running and would pull the alpha back up
    // against this fade.
    killOwnTweens();
    fadeTo(0, FADE_SECONDS, platform::tween::Ease::quintOut, whileAlive([this] {
               // The caller's callback and the removal may drop the last reference to it.
               auto self = shared_from_this();
               if (auto done = onClosed_)
                   done();
               removeFromParent(true);
           }));
}

void NoticeOverlay::cleanUp() {
    killOwnTweens();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays
