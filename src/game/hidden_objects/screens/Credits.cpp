/*
 * Fills an overlay panel with the configured credits text, laying items out downwards with nextY
 * as the running position, and turns closing into a move to the main menu.
 */
#include "game/hidden_objects/screens/Credits.h"

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Quad.h"

namespace hidden_objects::screens {

using utils::toInt32;

namespace {
constexpr double kPanelTop = 0.3;
constexpr double kTextSize = 22;
}  // namespace

Credits::Credits() {
    setName("Credits");
    setup(toInt32(hei * kPanelTop), true);
    addCloseButton(whileAlive([this] { close(); }));
}

void Credits::createContent() {
    // Keeps the panel's top margin even when the text is empty.
    auto spacer = std::make_shared<platform::gpu::Quad>(1, std::max(1, 2 * vMargin), 0x000000);
    spacer->setAlpha(0);
    contentLevel->addChild(spacer);
    nextY += 2 * vMargin;
    auto text = utils::DrawUtils::createSmalLabel(*contentLevel, margin, nextY, contentWid,
                                                  config->creditsContent, kTextSize * scaleFactor);
    text->setName("creditsText");
    // The label's measured height moves nextY, so whatever follows starts one vMargin below the
    // text.
    nextY += toInt32(text->height() + vMargin);
}

void Credits::close() {
    // Without a root there is no page to switch to, so closing does nothing.
    if (!rootInst)
        return;
    // Cleared before the page load, so that the load already finds it false.
    rootInst->show3rdPartyAd = false;
    rootInst->loadPageByID("mainMenu");
}

}  // namespace hidden_objects::screens
