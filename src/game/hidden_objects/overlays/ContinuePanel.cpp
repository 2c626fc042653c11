#include "game/hidden_objects/overlays/ContinuePanel.h"

#include "game/hidden_objects/AdDummy.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::overlays {

using ui::buttons::MenuButton;
using utils::toInt32;

namespace {
constexpr double kTextSize = 22;
constexpr double kButtonHeight = 60;
}  // namespace

ContinuePanel::ContinuePanel(std::function<void()> onContinue, double panelBGAlpha)
    : Overlay(panelBGAlpha), onContinue(std::move(onContinue)) {}

void ContinuePanel::open(const std::string& name, double panelTop) {
    setName(name);
    setup(toInt32(hei * panelTop), true);
    reportLevelSelect();
    animateIn();
}

void ContinuePanel::addAdRoom(int32_t height) {
    auto room = std::make_shared<AdDummy>(wid, height, 0);
    room->setAlpha(0);
    contentLevel->addChild(room);
    nextY += height;
}

std::shared_ptr<platform::gpu::text::TextField> ContinuePanel::addText(const std::string& name,
                                                                       const std::string& text) {
    auto label = utils::DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid, text,
                                                   kTextSize * scaleFactor);
    label->setName(name);
    nextY += toInt32(label->height() + 2 * vMargin);
    return label;
}

void ContinuePanel::addContinueButton() {
    const int32_t w = contentWid / 2;
    auto button =
        std::make_shared<MenuButton>(w, toInt32(kButtonHeight * scaleFactor), "Continue",
                                     config->storyButtonTextSize * scaleFactor,
                                     whileAlive([this] { playTransitionOut(); }), false, true);
    button->setName("Continue");
    button->setX(toInt32((wid - w) / 2.0));
    button->setY(nextY);
    contentLevel->addChild(button);
}

void ContinuePanel::finish() {
    if (finished_ || !stage())
        return;
    finished_ = true;
    auto self = shared_from_this();
    auto next = onContinue;
    removeFromParent(true);
    if (next)
        next();
}

void ContinuePanel::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    close();
}

void ContinuePanel::cleanUp() {
    if (anim)
        anim->kill();
    killOwnTweens();
    Overlay::cleanUp();
}

}  // namespace hidden_objects::overlays
