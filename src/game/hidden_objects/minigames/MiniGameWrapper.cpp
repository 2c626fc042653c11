/*
 * Builds one mini-game as a child according to the chooser's static selection, with the pairs game
 * for every value other than match-3. Closing destroys the current game before the chooser page is
 * loaded.
 */
#include "game/hidden_objects/minigames/MiniGameWrapper.h"

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/minigames/match3/Match3Game.h"
#include "game/hidden_objects/minigames/pairs/PairsGame.h"
#include "game/hidden_objects/screens/MiniGames.h"
#include "game/hidden_objects/utils/DebugOutput.h"

namespace hidden_objects::minigames {

MiniGameWrapper::MiniGameWrapper() {
    setName("MiniGameWrapper");
    if (screens::MiniGames::SELECTED_GAME == screens::MiniGames::GAME_MATCH3) {
        addChild(std::make_shared<match3::Match3Game>());
        utils::log("Match3 Game Start ");
    } else {
        addChild(std::make_shared<pairs::PairsGame>());
        utils::log("Memory Game Start");
    }
    reportLevelSelect();
}

// Searches from the last child back, so the most recently added game is found first.
IMiniGame* MiniGameWrapper::game() const {
    for (int i = numChildren() - 1; i >= 0; --i)
        if (auto* g = dynamic_cast<IMiniGame*>(getChildAt(i)))
            return g;
    return nullptr;
}

void MiniGameWrapper::close() {
    // Holds the wrapper until the end of the call, since cleaning up or changing the page may drop
    // its last other owner.
    auto self = shared_from_this();
    if (auto* current = game())
        current->destroy();
    cleanUp();
    if (!Root::inst)
        return;
    Root::inst->onBackButtonPressed = nullptr;
    Root::inst->loadPageByID("minigames");
}

}  // namespace hidden_objects::minigames
