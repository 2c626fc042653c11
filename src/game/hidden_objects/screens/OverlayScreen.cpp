/*
 * Shows a single panel over the launch background so that it can be looked at outside the game.
 * The caller sets overlayID first, because the constructor reads it while building the page. The
 * sandbox is made before the panel and dropped after it, so whatever the panel changes while it is
 * built, shown or removed falls within the sandbox's lifetime.
 */
#include "game/hidden_objects/screens/OverlayScreen.h"

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/CoinsStatus.h"
#include "game/hidden_objects/overlays/GameOverOverlay.h"
#include "game/hidden_objects/overlays/QuitConfirmationOverlay.h"
#include "game/hidden_objects/overlays/level/BonusModeOverlay.h"
#include "game/hidden_objects/overlays/level/HelpOverlay.h"
#include "game/hidden_objects/overlays/level/InGameMenuOverlay.h"
#include "game/hidden_objects/overlays/level/MoreHintsOverlay.h"
#include "game/hidden_objects/overlays/level/StoryOverlay.h"
#include "game/hidden_objects/overlays/unlock/LotteryUnavailable.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"
#include "game/hidden_objects/overlays/unlock/TokensLevelUnlock.h"
#include "game/hidden_objects/screens/PreviewSandbox.h"
#include "game/hidden_objects/utils/DebugOutput.h"

namespace hidden_objects::screens {

namespace {
constexpr int32_t kGameOverScore = 1255;
constexpr int32_t kGameOverLevel = 1;
// The target panel's band of a 640 x 960 layout.
const platform::gpu::Rectangle kHelpPanel{0, 792, 640, 168};
}  // namespace

// The sandbox is made in the initializer list, after the menu base and before the body, so it has
// recorded the balance and level counters by the time addOverlay constructs a panel.
OverlayScreen::OverlayScreen() : sandbox_(std::make_unique<PreviewSandbox>()) {
    setName("OverlayScreen");
    if (rootInst)
        rootInst->createBG();
    addOverlay();
}

// Defined here because unique_ptr needs the complete PreviewSandbox to delete it, and the header
// only declares that class.
OverlayScreen::~OverlayScreen() = default;

void OverlayScreen::addOverlay() {
    using namespace overlays;
    const std::string& id = overlayID;
    std::shared_ptr<platform::gpu::DisplayObject> shown;
    if (id == "gameOverlay")
        shown = std::make_shared<InGameMenuOverlay>([] {}, [] {});
    else if (id == "bonus")
        shown = std::make_shared<BonusModeOverlay>([] {});
    else if (id == "gameOver")
        shown = std::make_shared<GameOverOverlay>([](bool) {}, [] {}, kGameOverScore, true,
                                                  kGameOverLevel);
    else if (id == "quit")
        shown = std::make_shared<QuitConfirmationOverlay>([] {});
    else if (id == "slotUnavail")
        shown = std::make_shared<unlock::LotteryUnavailable>();
    else if (id == "coinsInfo")
        shown = std::make_shared<CoinsStatus>();
    else if (id == "unlockLev")
        shown = std::make_shared<unlock::TokensLevelUnlock>();
    else if (id == "unlock")
        shown = std::make_shared<unlock::TokensGenericUnlock>(
            unlock::TokensGenericUnlock::UNLOCK_ART_GALLERY);
    else if (id == "story")
        shown = std::make_shared<StoryOverlay>();
    else if (id == "gameHelp")
        shown = std::make_shared<HelpOverlay>(kHelpPanel, nullptr, std::weak_ptr<screens::Game>());
    else if (id == "moreHints")
        shown = std::make_shared<MoreHintsOverlay>(nullptr);
    // An unknown or empty id is not an error: the page stays up with its background alone and the
    // id goes to the trace.
    if (!shown) {
        utils::qmtrace("OverlayScreen: no panel to preview for \"" + id + "\"");
        return;
    }
    addChild(shown);
}

void OverlayScreen::cleanUp() {
    // The panels go while the scratch store is still in place, then the progress comes back.
    removeChildren(0, -1, true);
    // Destroying the sandbox puts the level counters, campaign list and balance back. Done before
    // the panels are gone, a panel that changes progress on removal would alter the restored
    // values. A second call finds a null pointer and does nothing here.
    sandbox_.reset();
    MenuScreen::cleanUp();
}

}  // namespace hidden_objects::screens
