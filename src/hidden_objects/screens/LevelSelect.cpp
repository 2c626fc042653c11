/*
 * Lists the free-play levels and sends the picked one upwards as a bubbling event; the page change
 * is left to whoever handles it.
 */
#include "hidden_objects/screens/LevelSelect.h"

#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

namespace {
constexpr int kLevelsOffered = 4;
}

LevelSelect::LevelSelect() : PlaceholderScreen("LevelSelect") {
    // Names and events count from 0, captions from 1: the choice "level0" reads "Level 1" and
    // sends 0.
    for (int i = 0; i < kLevelsOffered; ++i)
        addChoice("level" + std::to_string(i), "Level " + std::to_string(i + 1),
                  [this, i] { select(i); });
}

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
