#include "hidden_objects/screens/MainMenu.h"

#include "hidden_objects/Config.h"
#include "hidden_objects/Engine.h"
#include "hidden_objects/Root.h"
#include "hidden_objects/overlays/CoinsStatus.h"
#include "hidden_objects/utils/IntConversion.h"

namespace hidden_objects::screens {

namespace {
// The menu screens' margin, as a share of the screen width.
constexpr double kMargin = 0.05;
}  // namespace

MainMenu::MainMenu() : PlaceholderScreen("MainMenu") {
    addChoice("freePlay", "Free Play", [this] { freePlay(); });
    addChoice("miniGames", "Mini Games", [this] { openPage("minigames"); });
    if (!Root::inst || !Root::inst->useCoins)
        return;
    coins_btn = std::make_shared<ui::buttons::TokensButton>([this] { showCoinsInfo(); });
    coins_btn->setName("coinsBtn");
    const int32_t wid = Engine::inst ? Engine::inst->wid : 480;
    const int32_t margin = utils::toInt32(wid * kMargin);
    coins_btn->setX(margin / 4);
    coins_btn->setY(margin / 4);
    addChild(coins_btn);
}

void MainMenu::showCoinsInfo() {
    addChild(std::make_shared<overlays::CoinsStatus>());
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
