#include "game/hidden_objects/screens/PreviewSandbox.h"

#include "game/hidden_objects/Root.h"

namespace hidden_objects::screens {

PreviewSandbox::PreviewSandbox()
    : scratch_(Root::GAME_ID),
      numTokens_(Root::numTokens()),
      levelsUnlocked_(Root::NUM_LEVELS_UNLOCKED),
      levelsPlayed_(Root::LEVELS_PLAYED) {
    if (Root::inst)
        mapLevels_ = Root::inst->mapLevels_arr;
}

PreviewSandbox::~PreviewSandbox() {
    Root::NUM_LEVELS_UNLOCKED = levelsUnlocked_;
    Root::LEVELS_PLAYED = levelsPlayed_;
    if (Root::inst)
        Root::inst->mapLevels_arr = mapLevels_;
    // Still inside the scratch store: the balance shown again is the saved one.
    Root::setNumTokens(numTokens_);
}

}  // namespace hidden_objects::screens
