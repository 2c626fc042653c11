/*
 * Offers the three difficulties and passes the picked one, or a request for training, up the
 * display tree as a bubbling event. Going back is the exception: it calls the router directly.
 */
#include "hidden_objects/screens/GameDifficulty.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

GameDifficulty::GameDifficulty() : PlaceholderScreen("GameDifficulty") {
    for (const char* difficulty :
         {Root::DIFFICULTY_EASY, Root::DIFFICULTY_NORMAL, Root::DIFFICULTY_HARD})
        addChoice(difficulty, difficulty, [this, difficulty] { choose(difficulty); });
}

void GameDifficulty::onAdded() {
    if (!Root::inst)
        return;
    // Empties the back slot, so a key press can't run a handler left by an earlier page.
    Root::inst->onBackButtonPressed = nullptr;
    Root::inst->createBG(true);
}

void GameDifficulty::choose(const std::string& difficulty) {
    send("difficultySelected", difficulty);
}

void GameDifficulty::training() {
    send("playGame", true);
}

void GameDifficulty::back() {
    if (Root::inst)
        Root::inst->navigateBack();
}

}  // namespace hidden_objects::screens
