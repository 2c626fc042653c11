/*
 * Puts the chosen mini-game into the display tree when the wrapper is added, and finds it again by
 * searching its own children instead of keeping a pointer. A game that replaces itself is
 * therefore still found and ended on close.
 */
#include "hidden_objects/minigames/MiniGameWrapper.h"

#include "hidden_objects/Root.h"
#include "hidden_objects/minigames/match3/Match3Game.h"
#include "hidden_objects/screens/MiniGames.h"

namespace hidden_objects::minigames {

MiniGameWrapper::MiniGameWrapper()
    : PlaceholderOverlay(screens::MiniGames::SELECTED_GAME == "match3" ? "" : "MiniGameWrapper") {
    setName("MiniGameWrapper");
}

void MiniGameWrapper::onAdded() {
    // The check for a present game avoids a second one if the wrapper is added again.
    if (screens::MiniGames::SELECTED_GAME == "match3" && !game())
        addChild(std::make_shared<match3::Match3Game>());
}

IMiniGame* MiniGameWrapper::game() const {
    // Searched from the top child down, so the frontmost game wins if two are present.
    for (int i = numChildren() - 1; i >= 0; --i)
        if (auto* g = dynamic_cast<IMiniGame*>(getChildAt(i)))
            return g;
    return nullptr;
}

void MiniGameWrapper::close() {
    if (auto* current = game())
        current->destroy();
    if (!Root::inst)
        return;
    // Emptied before the page changes, so that the back button no longer reaches the ended game.
    Root::inst->onBackButtonPressed = nullptr;
    Root::inst->loadPageByID("minigames");
}

}  // namespace hidden_objects::minigames
