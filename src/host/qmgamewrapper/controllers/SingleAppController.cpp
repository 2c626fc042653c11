/*
 * Loads the single game at start; its quit runs quitGame first, then quitApp.
 */
#include "host/qmgamewrapper/controllers/SingleAppController.h"

namespace qmgamewrapper::controllers {

void SingleAppController::start() {
    loadGame(GameWrapper::GAME_URL);
}

void SingleAppController::onGameQuit() {
    quitGame();
    quitApp();
}

}  // namespace qmgamewrapper::controllers
