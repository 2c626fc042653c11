/*
 * Fills the generic chooser with the four play modes and handles what is picked there. The entries
 * take their lock state from storage, and recordUnlock writes to that same storage. An id given to
 * act either goes back through Root or leaves as an event carrying the mode.
 */
#include "game/hidden_objects/screens/GamePlayMode.h"

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"

namespace hidden_objects::screens {

GamePlayMode::GamePlayMode() : ChooserScreen(MENU_HEIGHT_FACTOR, BAND_TOP) {
    setName("GamePlayMode");
}

// Without storage nothing is locked, and picture mode is open in any case. The number in a lock
// name equals the one after the lock flag, as in lock200 and 200.
std::vector<ChooserEntry> GamePlayMode::entries() const {
    auto locked = [this](const char* id) { return storage && storage->isPlayModeLocked(id); };
    return {
        {Root::GAME_MODE_NORMAL, "<h2>Find by Picture</h2><span class='sub'>100 points</span>",
         "findByPic", "", false, 0, ""},
        {Root::GAME_MODE_SILHOUETTE,
         "<h2>Find by Silhouette</h2><span class='sub'>150 points</span>", "findBySil", "lock100",
         locked(Root::GAME_MODE_SILHOUETTE), 100, "Find by Silhouette"},
        {Root::GAME_MODE_TEXT, "<h2>Find by Word</h2><span class='sub'>150 points</span>",
         "findByWord", "lock100", locked(Root::GAME_MODE_TEXT), 100, "Find by Word"},
        {Root::GAME_MODE_RANDOM, "<h2>Find by Random</h2><span class='sub'>200 points</span>",
         "findByRand", "lock200", locked(Root::GAME_MODE_RANDOM), 200, "Find by Random"},
    };
}

ChooserUnlock GamePlayMode::unlockSpec() const {
    return {overlays::unlock::TokensGenericUnlock::UNLOCK_PLAY_MODES, "Unlock play mode", "?",
            "game mode", "playMode"};
}

// The id "back" is reserved, so no mode may use it.
void GamePlayMode::act(const std::string& id) {
    if (id == "back")
        back();
    else
        choose(id);
}

void GamePlayMode::recordUnlock(const std::string& id) {
    if (storage)
        storage->unlockGameMode(id);
}

void GamePlayMode::choose(const std::string& mode) {
    dispatchEventWith(GAME_PLAY_MODE_SELECTED, true, platform::value::Value(mode));
}

void GamePlayMode::back() {
    if (Root::inst)
        Root::inst->navigateBack();
}

}  // namespace hidden_objects::screens
