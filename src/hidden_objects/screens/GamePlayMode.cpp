/*
 * Offers the four play modes and reports the picked one as a bubbling event for a listener further
 * up to act on; going back calls the router directly.
 */
#include "hidden_objects/screens/GamePlayMode.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

GamePlayMode::GamePlayMode() : PlaceholderScreen("GamePlayMode") {
    // The lambda captures the loop's pointer by value, so each choice keeps its own mode.
    for (const char* mode : {Root::GAME_MODE_NORMAL, Root::GAME_MODE_SILHOUETTE,
                             Root::GAME_MODE_TEXT, Root::GAME_MODE_RANDOM})
        addChoice(mode, mode, [this, mode] { choose(mode); });
}

void GamePlayMode::onAdded() {
    if (!Root::inst)
        return;
    Root::inst->onBackButtonPressed = nullptr;
    Root::inst->createBG(true);
}

void GamePlayMode::choose(const std::string& mode) {
    send("gamePlayModeSelected", mode);
}

void GamePlayMode::back() {
    if (Root::inst)
        Root::inst->navigateBack();
}

}  // namespace hidden_objects::screens
