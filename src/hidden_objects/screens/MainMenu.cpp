#include "hidden_objects/screens/MainMenu.h"

#include "hidden_objects/Config.h"
#include "hidden_objects/Root.h"

namespace hidden_objects::screens {

MainMenu::MainMenu() : PlaceholderScreen("MainMenu") {
    addChoice("freePlay", "Free Play", [this] { freePlay(); });
}

void MainMenu::onAdded() {
    if (!Root::inst)
        return;
    Root::inst->onBackButtonPressed = nullptr;
    Root::inst->createBG(true, -1, -1, -1, 0);
}

void MainMenu::campaign() {
    Config::getInstance().levelsMapMode = true;
    send("playGame", false);
}

void MainMenu::freePlay() {
    Config::getInstance().levelsMapMode = false;
    send("playGame", false);
}

void MainMenu::openPage(const std::string& pageID) {
    if (!Root::inst)
        return;
    if (pageID == "minigames" || pageID == "slots")
        Root::inst->unlockScreenInitiatorID = "mainMenu";
    Root::inst->loadPageByID(pageID);
}

}  // namespace hidden_objects::screens
