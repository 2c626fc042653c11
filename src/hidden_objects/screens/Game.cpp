#include "hidden_objects/screens/Game.h"

#include "hidden_objects/Root.h"
#include "hidden_objects/utils/DebugOutput.h"

namespace hidden_objects::screens {

Game::Game() : PlaceholderScreen("Game") {}

void Game::onAdded() {
    if (Root::inst)
        Root::inst->clearBG();
}

void Game::logGameState(const std::string& state) {
    utils::log("Game " + state);
}

void Game::clean() {}

}  // namespace hidden_objects::screens
