/*
 * Works out the measurements a page lays itself out with and ties its time on the stage to virtual
 * hooks. The constructor takes sizes and host flags from the engine, derives margins and button
 * height from them, and adds the coin button where showsCoinsButton allows it. Derived
 * constructors can already use these numbers, while onAddedToStage and cleanUp are called later
 * from stage events, so the derived overrides are reached.
 */
#include "game/hidden_objects/screens/MenuScreen.h"

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/minigames/MiniGameWrapper.h"
#include "game/hidden_objects/overlays/CoinsStatus.h"
#include "game/hidden_objects/screens/Gallery.h"
#include "game/hidden_objects/screens/campaign_complete/CampaignComplete.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::screens {

using utils::toInt32;

MenuScreen::MenuScreen(int32_t menuBtnCount, double menuHeighRatio) {
    main = Engine::inst;
    // Without an engine the size stays at the header's 480 x 800 and the host flags stay false.
    if (main) {
        wid = main->wid;
        hei = main->hei;
        // Also true on PLATFORM_WIN, so the flag does not mean iOS alone.
        isOnIOS = main->platform == Engine::PLATFORM_IOS || main->platform == Engine::PLATFORM_WIN;
        gameInsideQMWrapper = main->gameInsideQMWrapper;
        gameInsideConfigurator = main->gameInsideConfigurator;
    }
    halfWid = wid / 2;
    halfHei = hei / 2;
    scaleFactor = Engine::SCALE;
    assetsManager = Root::assets;
    margin = toInt32(wid * 0.05);
    contentWid = wid - 2 * margin;
    menuHeight = toInt32(hei * menuHeighRatio);
    hMargin = toInt32(menuHeight * 0.02);
    menuMargin = toInt32(contentWid * 0.04);
    // Gaps lie above, between and below the buttons, one more than there are buttons. With
    // menuHeight 410 and 4 buttons hMargin is 8, so each button gets (410 - 8 * 5) / 4 = 92 whole
    // pixels. The default count of -1 leaves the height at 0.
    if (menuBtnCount > 0)
        btnHeight = (menuHeight - hMargin * (menuBtnCount + 1)) / menuBtnCount;
    btnXpos = margin + menuMargin;
    rootInst = Root::inst;
    config = &Config::getInstance();
    useCoins = Engine::isFreeGame;
    storage = rootInst ? rootInst->storage : nullptr;
    levelsMapMode = config->levelsMapMode;

    stageListeners_ += addEventListener(REMOVED_FROM_STAGE, [this](platform::events::Event& e) {
        if (e.target() == this)
            cleanUp();
    });
    if (showsCoinsButton()) {
        coins_btn = std::make_shared<ui::buttons::TokensButton>([this] { showCoinsInfo(); });
        coins_btn->setName("coinsBtn");
        coins_btn->setX(toInt32(margin / 4.0));
        coins_btn->setY(toInt32(margin / 4.0));
        addChild(coins_btn);
    }
    titleFontSize = 42 * scaleFactor * config->overlayScreenTitle;
    stageListeners_ += addEventListener(ADDED_TO_STAGE, [this](platform::events::Event& e) {
        if (e.target() == this)
            onAddedToStage();
    });
}

MenuScreen::~MenuScreen() {
    // The tilt's layer callback captures this, so it is stopped here even if cleanUp never ran or
    // use3D is false.
    tilt_.stop();
}

bool MenuScreen::showsCoinsButton() const {
    if (!rootInst || !rootInst->useCoins)
        return false;
    // The flat gallery, the mini-game host (its games are menu screens themselves) and the
    // finale show no balance.
    const auto& current = rootInst->ScreenClass;
    if (!current)
        return true;
    return current->name != Gallery::CLASS_NAME &&
           current->name != minigames::MiniGameWrapper::CLASS_NAME &&
           current->name != campaign_complete::CampaignComplete::CLASS_NAME;
}

void MenuScreen::showCoinsRewardAnimation() {
    // The button is null where showsCoinsButton said no at construction; then neither the
    // animation nor the balance change happens.
    if (!coins_btn)
        return;
    utils::qmtrace("Menu scren showCoinsRewardAnimation ");
    coins_btn->showCoinsRewardAnim(config->videoAwardCost);
    Root::setNumTokens(Root::numTokens() + config->videoAwardCost);
}

void MenuScreen::reportLevelSelectScreen() {
    if (gameInsideQMWrapper)
        dazavirov::DAZaviROV::reportGameState("level_select");
}

void MenuScreen::showCoinsInfo() {
    addChild(std::make_shared<overlays::CoinsStatus>());
}

void MenuScreen::loadPageByID(const std::string& pageID) {
    if (rootInst)
        rootInst->loadPageByID(pageID);
}

void MenuScreen::cleanUp() {
    if (use3D)
        tilt_.stop();
    utils::Garbage::empty();
}

}  // namespace hidden_objects::screens
