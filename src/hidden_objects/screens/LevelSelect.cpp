#include "hidden_objects/screens/LevelSelect.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

LevelSelect::LevelSelect() : PlaceholderScreen("LevelSelect") {}

void LevelSelect::onAdded() {
    if (!Root::inst)
        return;
    Root::inst->onBackButtonPressed = nullptr;
    Root::inst->createBG(true, -1, -1, -1, 0.8);
}

void LevelSelect::select(int index) {
    send("gameLevelSelected", int32_t(index));
}

void LevelSelect::back() {
    if (Root::inst)
        Root::inst->navigateBack();
}

}  // namespace hidden_objects::screens
