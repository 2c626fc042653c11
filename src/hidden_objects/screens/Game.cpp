/*
 * Clears Root's background when the game screen is added and writes its state changes to the log.
 */
#include "hidden_objects/screens/Game.h"

#include "hidden_objects/Root.h"
#include "hidden_objects/utils/DebugOutput.h"

namespace hidden_objects::screens {

Game::Game() : PlaceholderScreen("Game") {}

void Game::onAdded() {
    if (Root::inst)
        Root::inst->clearBG();
}

// Root counts levels from 0 and the log from 1: state "start" at level 4 in training gives "Game
// start 5 training". Without a Root the level is logged as 1.
void Game::logGameState(const std::string& state) {
    const uint32_t level = (Root::inst ? Root::inst->currentLevel() : 0) + 1;
    std::string line = "Game " + state + " " + std::to_string(level);
    if (Root::TRAINING_MODE)
        line += " training";
    else
        line += " " + Root::DIFFICULTY + " " + Root::GAME_PLAY_MODE;
    utils::log(line);
}

void Game::clean() {}

}  // namespace hidden_objects::screens
