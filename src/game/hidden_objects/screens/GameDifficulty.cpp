/*
 * Supplies the shared chooser with four ways to play and turns a pick into a bubbling event or a
 * step back. The ids given out by entries are the ones act and recordUnlock receive, so they must
 * match what storage and the listeners know. Storage is optional: without it nothing is locked and
 * an unlock is not recorded.
 */
#include "game/hidden_objects/screens/GameDifficulty.h"

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"

namespace hidden_objects::screens {

GameDifficulty::GameDifficulty() : ChooserScreen(MENU_HEIGHT_FACTOR, BAND_TOP) {
    setName("GameDifficulty");
}

std::vector<ChooserEntry> GameDifficulty::entries() const {
    // Storage is asked anew at every call, so a list built after an unlock shows the entry open.
    // The easy entry passes a plain false and needs no unlocking.
    auto locked = [this](const char* id) { return storage && storage->isDifficultyLocked(id); };
    return {
        {"easy", "<h1>Casual</h1><p>No time limit<br>No bonus rounds </p>", "diff_easy", "", false,
         0, ""},
        {"normal", "<h1>Normal</h1><p>Limited time\nExciting bonus rounds </p>", "diff_normal",
         "lock100", locked("normal"), 100, "Normal"},
        {"hard", "<h1>Challenging</h1><p>1.5x points\nRotated items and missing letters </p>",
         "diff_hard", "lock200", locked("hard"), 200, "Challenging"},
        {Root::TRAINING_GAME,
         "<h1>Practice Mode</h1><p>Hidden items are highlighted\nLearn names and placement of "
         "items </p>",
         "diff_practice", "lock200", locked(Root::TRAINING_GAME), 200, "Practise"},
    };
}

ChooserUnlock GameDifficulty::unlockSpec() const {
    return {overlays::unlock::TokensGenericUnlock::UNLOCK_DIFFICULTY, "Unlock difficulty level",
            " difficulty?", "game difficulty", "difficulty"};
}

// Whatever is neither "back" nor the training id counts as a difficulty, so a further difficulty
// in entries needs no branch here.
void GameDifficulty::act(const std::string& id) {
    if (id == "back")
        back();
    else if (id == Root::TRAINING_GAME)
        training();
    else
        choose(id);
}

void GameDifficulty::recordUnlock(const std::string& id) {
    if (storage)
        storage->unlockDifficulty(id);
}

void GameDifficulty::choose(const std::string& difficulty) {
    dispatchEventWith(DIFFICULTY_SELECTED, true, platform::value::Value(difficulty));
}

void GameDifficulty::training() {
    // Training is not sent as a difficulty; the value true tells the listener to start in
    // training.
    dispatchEventWith("playGame", true, platform::value::Value(true));
}

void GameDifficulty::back() {
    if (Root::inst)
        Root::inst->navigateBack();
}

}  // namespace hidden_objects::screens
