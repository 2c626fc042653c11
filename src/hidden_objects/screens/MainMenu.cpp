/*
 * Runs the main menu: reaching the stage resets the back slot, asks the router for a background
 * and builds the button drawer, and leaving the stage drops the drawer again. Both ways into play
 * send the same event and differ in the map mode they store in the shared configuration first.
 */
#include "hidden_objects/screens/MainMenu.h"

#include "hidden_objects/Config.h"
#include "hidden_objects/Engine.h"
#include "hidden_objects/Root.h"
#include "hidden_objects/ui/buttondrawer/LinkButton.h"
#include "hidden_objects/ui/buttondrawer/MusicButton.h"
#include "hidden_objects/ui/buttondrawer/SoundButton.h"

namespace hidden_objects::screens {

MainMenu::MainMenu() : PlaceholderScreen("MainMenu") {
    addChoice("freePlay", "Free Play", [this] { freePlay(); });
}

void MainMenu::onAdded() {
    if (!Root::inst)
        return;
    Root::inst->onBackButtonPressed = nullptr;
    Root::inst->createBG(true, -1, -1, -1, 0);
    addSoundPanel();
}

void MainMenu::onRemoved() {
    if (soundPanel)
        removeChild(soundPanel.get(), true);
    soundPanel.reset();
}

void MainMenu::addSoundPanel() {
    using namespace ui::buttondrawer;
    // Removes a drawer that is still there, so adding the panel twice can't stack two of them.
    onRemoved();
    const double height = 90 * scaleFactor;
    soundPanel = std::make_shared<ButtonDrawer>(wid * 0.55, height);
    soundPanel->setName("soundPanel");
    soundPanel->setX(halfWid);
    // With a scale factor of 1 and a stage 800 high, the drawer is 90 high and sits at y 710.
    soundPanel->setY(hei - height);
    soundPanel->addButton(std::make_shared<SoundButton>(height * 0.9, height * 0.9));
    soundPanel->addButton(std::make_shared<MusicButton>(height * 0.9, height * 0.9));
    if (Engine::SHOW_MORE_GAMES_BUTTON)
        soundPanel->addButton(std::make_shared<LinkButton>("facebook", config->facebookURL,
                                                           height * 0.5, height * 0.5));
    addChild(soundPanel);
}

void MainMenu::campaign() {
    // Must be set before the event goes out, since the event itself doesn't tell campaign from
    // free play.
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
    // Recorded before the page loads; for other pages the earlier initiator stays as it is.
    if (pageID == "minigames" || pageID == "slots")
        Root::inst->unlockScreenInitiatorID = "mainMenu";
    Root::inst->loadPageByID(pageID);
}

}  // namespace hidden_objects::screens
