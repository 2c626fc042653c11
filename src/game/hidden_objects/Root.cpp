/*
 * Starts the game in stages and then routes between its screens. The constructor reads the saved
 * settings and registers listeners, start() puts up the background and bar and loads the assets,
 * and a progress of exactly 1 leads to appStart(), which reads the configuration and opens the
 * first screen. From then on events sent by screens reach handlers that set the shared static
 * state and call showScene(), which constructs the next screen at once; state a screen needs must
 * therefore be set before the call. Chooser events are armed step by step, while the other
 * navigation events are heard for Root's whole life.
 */
#include "game/hidden_objects/Root.h"

#include <cmath>

#include "game/dazavirov/DAZaviROV.h"
#include "game/dazavirov/events/QMGameEvent.h"
#include "game/hidden_objects/BackgroundImage.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/minigames/MiniGameWrapper.h"
#include "game/hidden_objects/overlays/QuitConfirmationOverlay.h"
#include "game/hidden_objects/screens/Credits.h"
#include "game/hidden_objects/screens/Gallery.h"
#include "game/hidden_objects/screens/Gallery3D.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/screens/GameDifficulty.h"
#include "game/hidden_objects/screens/GamePlayMode.h"
#include "game/hidden_objects/screens/LevelSelect.h"
#include "game/hidden_objects/screens/MainMenu.h"
#include "game/hidden_objects/screens/MiniGames.h"
#include "game/hidden_objects/screens/OverlayScreen.h"
#include "game/hidden_objects/screens/SlotMachine.h"
#include "game/hidden_objects/screens/campaign_complete/CampaignComplete.h"
#include "game/hidden_objects/screens/map/Map.h"
#include "game/hidden_objects/ui/LevelButton2.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/text/Hyphenation.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/display/Quad.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Folders.h"

namespace hidden_objects {

using platform::events::Event;
using platform::runtime::Application;
using Screen = screens::ScreenClass;

namespace {

constexpr double kFieldOfView = 0.75;
constexpr double kBarWidthShare = 0.8;
constexpr double kBarHeightShare = 0.02;
constexpr double kBarTopShare = 0.85;
constexpr double kWarningAlpha = 0.8;
constexpr double kWarningFontSize = 32;
// Shown when there is no launch picture: the game's night-blue, darker towards the bottom.
constexpr uint32_t kFallbackTop = 0x2B4A6F;
constexpr uint32_t kFallbackBottom = 0x0E1826;

struct Page {
    const char* id;
    Screen (*screenClass)();
};

// Ids are compared as exact text. Each entry holds a function, so a ScreenClass value is made only
// for the entry that matches.
const Page kPages[] = {
    {"mainMenu", &Screen::of<screens::MainMenu>},
    {"game", &Screen::of<screens::Game>},
    {"difficulty", &Screen::of<screens::GameDifficulty>},
    {"playMode", &Screen::of<screens::GamePlayMode>},
    {"levels", &Screen::of<screens::LevelSelect>},
    {"gallery", &Screen::of<screens::Gallery3D>},
    {"slots", &Screen::of<screens::SlotMachine>},
    {"credits", &Screen::of<screens::Credits>},
    {"minigames", &Screen::of<screens::MiniGames>},
    {"mini_game", &Screen::of<minigames::MiniGameWrapper>},
    {"map", &Screen::of<screens::map::Map>},
};

// The launch picture wrapped for drawing, made once per run.
std::shared_ptr<const platform::classic::Canvas>& bgBitmap() {
    // Handed out by reference so that createBG can fill it. While it is null, each createBG call
    // looks for the launch picture again.
    static std::shared_ptr<const platform::classic::Canvas> canvas;
    return canvas;
}

/// Draws the picture scaled to cover the canvas, centred across and aligned to the top.
void drawCovering(platform::classic::Canvas& target, const platform::classic::Canvas& picture) {
    // The larger of the two ratios leaves no gap. A 1000 x 1000 picture on a 480 x 800 canvas
    // gives 0.48 and 0.8, so s is 0.8, the picture becomes 800 wide and x is -160, which cuts 160
    // off either side. A picture that ends up too tall loses its bottom part.
    double s = std::max(double(target.width()) / picture.width(),
                        double(target.height()) / picture.height());
    double x = (target.width() - picture.width() * s) / 2;
    target.draw(picture, platform::classic::Matrix::make(s, s, 0, x, 0), true);
}

void drawFallback(platform::classic::Canvas& target) {
    using namespace platform::classic;
    ShapeNode shape;
    // The quarter turn in the gradient box makes the linear gradient run down the canvas instead
    // of across it.
    shape.drawing().beginGradientFill(
        GradientKind::Linear, {kFallbackTop, kFallbackBottom}, {1, 1}, {0, 255},
        Matrix::gradientBox(target.width(), target.height(), M_PI / 2));
    shape.drawing().drawRect(0, 0, target.width(), target.height());
    shape.drawing().endFill();
    target.draw(shape);
}

void drawRect(platform::classic::Canvas& target, double x, double y, double w, double h,
              uint32_t color, double alpha) {
    platform::classic::ShapeNode shape;
    shape.drawing().beginFill(color, alpha);
    shape.drawing().drawRect(x, y, w, h);
    shape.drawing().endFill();
    target.draw(shape);
}

}  // namespace

Root::Root() {
    storage = &LocalStorage::getInstance(GAME_ID);
    // There may be no engine. Then the size stays at 480 x 800, assets is null, the host flags
    // stay false, and start() reports the preload as finished without loading.
    main = Engine::inst;
    assets = main ? main->assets.get() : nullptr;
    config = &Config::getInstance();
    sound_mgr = &SoundManager::getInstance();
    if (main) {
        wid = main->wid;
        hei = main->hei;
        gameInsideQMWrapper = main->gameInsideQMWrapper;
        gameInsideConfigurator = main->gameInsideConfigurator;
        gameInsideTester = main->gameInsideTester;
    }
    debug = gameInsideTester;
    inst = this;
    isIOS = Engine::isIOS;

    sound_mgr->SOUND_ON = storage->soundOn;
    sound_mgr->MUSIC_ON = storage->musicOn;
    // Music needs the host and neither the configurator nor the tester. This overrides the saved
    // choice for the session and leaves the stored value alone.
    if (gameInsideConfigurator || gameInsideTester || !gameInsideQMWrapper)
        sound_mgr->MUSIC_ON = false;
    if (gameInsideQMWrapper)
        listenToHost();
    if (gameInsideConfigurator)
        sound_mgr->SOUND_ON = false;
    // The store's field is -1 until a balance is known, which becomes 0 here. The static is set
    // directly, so starting up neither saves nor raises "coinupdate" as the setter does.
    _numTokens = std::max(0, storage->numTokens);

    listenForNavigation();
    if (gameInsideQMWrapper) {
        using dazavirov::DAZaviROV;
        // No handle to this listener is kept, so it can outlive Root. The weak token expires with
        // alive_, and a late back press then does nothing.
        std::weak_ptr<int> alive = alive_;
        DAZaviROV::addEventListener(dazavirov::events::QMGameEvent::USER_PRESSED_BACK_BUTTON,
                                    DAZaviROV::listener([this, alive](auto&) {
                                        if (!alive.expired())
                                            navigateBack();
                                    }));
    }
    // Keys act as back only when the game runs alone and not on iOS; inside the host the event
    // above does that job.
    if (!isIOS && !gameInsideConfigurator && !gameInsideQMWrapper)
        listeners_ += Application::instance().addEventListener(
            platform::runtime::KeyboardEvent::KEY_DOWN, [this](Event& e) { onKeyDown(e); });
    // MUSIC_ON is left as it is while the sound stops, so the matching activation knows whether to
    // start it again.
    listeners_ += Application::instance().addEventListener(Application::DEACTIVATE, [this](auto&) {
        if (sound_mgr->MUSIC_ON)
            sound_mgr->stopMenuSound();
    });
    listeners_ += Application::instance().addEventListener(Application::ACTIVATE, [this](auto&) {
        if (sound_mgr->MUSIC_ON)
            sound_mgr->playMenuSound();
    });
    // Added first, so screens, the bar and overlays added later lie above it. It needs no blending
    // because createBG makes an opaque canvas, and touches pass it by.
    bgSprite = std::make_shared<platform::gpu::Sprite>();
    bgSprite->setName("bgSprite");
    bgSprite->setTouchable(false);
    bgSprite->setBlendMode(platform::gpu::BlendMode::None);
    addChild(bgSprite);
    // The target panel breaks long target names with these.
    platform::classic::text::Hyphenation::registerEnglish();
}

Root::~Root() {
    clearBG();
    // A newer Root may already have taken over inst in its constructor. In that case the old one
    // must leave the pointer and the shared textures alone, since the new game is using them.
    if (inst == this) {
        inst = nullptr;
        // The textures belong to the display the game ran on, which ends with the game.
        PAPER_TEX.reset();
        ui::LevelButton2::resetShared();
    }
}

// Holds the events that are valid at any time. The chooser events are left to arm(), so a choice
// counts only once play has led to its chooser.
void Root::listenForNavigation() {
    listeners_ += addEventListener("playGame", [this](Event& e) { onPlayGame(e); });
    listeners_ += addEventListener("levels", [this](auto&) { openLevelSelector(); });
    listeners_ += addEventListener("nextLevel", [this](auto&) { onNextLevel(); });
    listeners_ += addEventListener("gameRestart", [this](auto&) { onGameRestart(); });
    listeners_ += addEventListener("mainMenu", [this](auto&) {
        utils::qmtrace("LOAD MAIN menu function called ......");
        showScene(Screen::of<screens::MainMenu>());
    });
    listeners_ += addEventListener("complete", [this](auto&) {
        showScene(Screen::of<screens::campaign_complete::CampaignComplete>());
    });
}

void Root::onKeyDown(Event& e) {
    auto& key = static_cast<platform::runtime::KeyboardEvent&>(e);
    if (key.keyCode != platform::runtime::keys::BACK && key.keyCode != KEY_BACKSPACE)
        return;
    // Stops the platform from also running its own action for the key.
    e.preventDefault();
    navigateBack();
}

void Root::start() {
    // Read again because the engine's size may have changed since the constructor ran, and both
    // the background and the bar are laid out from it.
    if (main) {
        wid = main->wid;
        hei = main->hei;
    }
    if (auto* s = stage())
        s->setFieldOfView(kFieldOfView);
    createBG();
    // On a 480 x 800 view the bar is 384 wide and 16 high and stands at x 48, y 680.
    int barWidth = int(wid * kBarWidthShare);
    progressBar = std::make_shared<ui::ProgressBar>(barWidth, int(hei * kBarHeightShare));
    progressBar->setName("progressBar");
    progressBar->setX((wid - barWidth) / 2.0);
    progressBar->setY(hei * kBarTopShare);
    addChild(progressBar);
    if (!assets) {
        onProgress(1);
        return;
    }
    // Loading can report after Root is gone, so the callback checks the token before it touches
    // this.
    std::weak_ptr<int> alive = alive_;
    assets->loadQueue([this, alive](double ratio) {
        if (!alive.expired())
            onProgress(ratio);
    });
}

void Root::onProgress(double ratio) {
    if (progressBar)
        progressBar->setRatio(ratio);
    if (ratio != 1.0)
        return;
    auto finish = [this] {
        if (progressBar) {
            removeChild(progressBar.get(), true);
            progressBar.reset();
        }
        appStart();
    };
    // The short wait runs on the display's clock. Without a display nothing would advance that
    // clock, so the app starts on the spot.
    auto* display = platform::gpu::GpuRuntime::current();
    if (display)
        display->clock().delayedCall(finish, PRELOAD_END_DELAY, alive_);
    else
        finish();
}

// The order matters: the configuration must be read before createTextures() takes its paper
// picture and before its values are applied, and the campaign list must be built before a screen
// is opened.
void Root::appStart() {
    getNumLevels();
    story_xml = assets ? assets->getXml("story") : nullptr;
    auto configXml = assets ? assets->getXml(Config::ASSET_NAME) : nullptr;
    config->readConfigDocument(configXml.get(),
                               platform::runtime::Folders::application() / Config::FILE_PATH);
    createTextures();
    // Under the configurator the values are applied later by update(), which also rebuilds the
    // screen; the main menu opened below is shown until then.
    if (gameInsideConfigurator)
        configuratorCall_ = platform::runtime::RunLoop::current()->callLater(
            CONFIGURATOR_UPDATE_DELAY_MS, [this] { update(); });
    else
        updateFromConfig();
    if (main)
        main->configReady();
    // Last of the configuration's steps: the locks need the economy switch and its flags.
    storage->initLocks();
    sound_mgr->playMenuMusic();
    show3rdPartyAd = true;
    initMapLevels();
    // The tester skips the menu and goes straight to a game after the delay. No screen is opened
    // here in the meantime, and with none open navigateBack() has no rule to apply.
    if (gameInsideTester) {
        testerCall_ = platform::runtime::RunLoop::current()->callLater(
            TESTER_GAME_DELAY_MS, [this] { showScene(Screen::of<screens::Game>()); });
    } else {
        showScene(Screen::of<screens::MainMenu>());
    }
    // Comes after the first showScene() so that the warning covers the main menu. A screen opened
    // later is added above it.
    checkDepthAndStencil();
}

// Counts the direct "scene" children of the document's root element. The count restarts at 0, so a
// repeated call does not add up, and a missing document leaves it at 0.
void Root::getNumLevels() {
    NUM_LEVELS = 0;
    auto scenes = assets ? assets->getXml("sceneData") : nullptr;
    if (!scenes)
        return;
    for (auto scene = scenes->document_element().child("scene"); scene;
         scene = scene.next_sibling("scene"))
        ++NUM_LEVELS;
}

void Root::createTextures() {
    // The texture is static and outlives a single call, so a picture from a later reading of the
    // configuration does not replace it while it exists.
    if (PAPER_TEX)
        return;
    // The configuration has said why its paper picture could not be read.
    if (!config->gameBGTex_bmp)
        return;
    PAPER_TEX = platform::gpu::Texture::fromPixelBuffer(config->gameBGTex_bmp->pixels(), false);
}

void Root::checkDepthAndStencil() {
    // Any setting other than the exact text "true" brings up the warning.
    if (Application::instance().descriptor().windowSetting("depthAndStencil") == "true")
        return;
    auto dim = std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000);
    dim->setAlpha(kWarningAlpha);
    addChild(dim);
    auto label =
        utils::DrawUtils::createSmalLabel(*this, wid * 0.1, hei * 0.4, wid * 0.8,
                                          DEPTH_STENCIL_WARNING, kWarningFontSize * Engine::SCALE);
    label->setName("depthStencilWarning");
}

// Switches in a fixed order: the old screen leaves the tree, the class is recorded, the new screen
// is constructed and then added. After the move currentScreen is null, so during construction
// navigateBack() finds no screen and only an installed handler can act.
void Root::showScene(const Screen& screenClass) {
    nextScreen = screenClass;
    if (currentScreen) {
        removeChild(currentScreen.get());
        retire(std::move(currentScreen));
    }
    // update() passes *ScreenClass itself; that makes this a self-assignment, and the reference
    // stays valid for the construct call below.
    ScreenClass = screenClass;
    auto screen = screenClass.construct();
    currentScreen = screen;
    addChild(screen);
    nextScreen.reset();
}

void Root::retire(std::shared_ptr<platform::gpu::DisplayObject> screen) {
    // The old screen may be the sender of the event being handled: it goes after this turn.
    retired_.push_back(std::move(screen));
    // Several switches in one turn pile up in retired_, and one call clears the whole list.
    // Without a loop there is no later turn to wait for, so the screen is released at once.
    if (auto* loop = platform::runtime::RunLoop::current())
        retireCall_ = loop->callLater(0, [this] { retired_.clear(); });
    else
        retired_.clear();
}

void Root::loadPageByID(const std::string& pageID) {
    for (const auto& page : kPages) {
        if (pageID == page.id) {
            showScene(page.screenClass());
            return;
        }
    }
    // Set first because showScene() constructs the overlay screen before it returns.
    screens::OverlayScreen::overlayID = pageID;
    showScene(Screen::of<screens::OverlayScreen>());
}

// Reads the copy of the map switch that onPlayGame() took from the configuration, so a game in
// play keeps to the mode it began with.
void Root::openLevelSelector() {
    if (levelsMapMode)
        showScene(Screen::of<screens::map::Map>());
    else
        showScene(Screen::of<screens::LevelSelect>());
}

// Keeps one listener per event type. Arming a type again changes nothing, even with another
// handler, so going back and forth between choosers cannot make one choice run twice.
void Root::arm(const std::string& type, void (Root::*handler)(Event&)) {
    if (armed_.count(type))
        return;
    armed_[type] = addEventListener(type, [this, handler](Event& e) { (this->*handler)(e); });
}

void Root::disarm(const std::string& type) {
    // An unarmed type is accepted, which lets onPlayGame() clear leftovers without knowing how the
    // last run ended.
    auto it = armed_.find(type);
    if (it == armed_.end())
        return;
    it->second.remove();
    armed_.erase(it);
}

void Root::onPlayGame(Event& e) {
    levelsMapMode = config->levelsMapMode;
    // A run abandoned at the difficulty chooser leaves this event armed, and the paths that skip
    // that chooser must not react to it.
    disarm("difficultySelected");
    TRAINING_MODE = e.data().asBool();
    if (TRAINING_MODE) {
        DIFFICULTY = DIFFICULTY_EASY;
        GAME_PLAY_MODE = GAME_MODE_NORMAL;
    }
    // Training and map mode go directly to the level choice; map mode without training keeps the
    // difficulty and play mode already set. Otherwise the path is difficulty, then play mode, then
    // level, each handler arming the next event.
    if (TRAINING_MODE || levelsMapMode) {
        openLevelSelector();
        arm("gameLevelSelected", &Root::onGameLevelSelected);
    } else {
        showScene(Screen::of<screens::GameDifficulty>());
        arm("difficultySelected", &Root::onDifficultySelected);
    }
}

void Root::onDifficultySelected(Event& e) {
    DIFFICULTY = e.data().asText();
    // One choice per visit: the event is armed again by navigateBack() or by a new onPlayGame().
    disarm("difficultySelected");
    arm("gamePlayModeSelected", &Root::onGamePlayModeSelected);
    showScene(Screen::of<screens::GamePlayMode>());
}

void Root::onGamePlayModeSelected(Event& e) {
    GAME_PLAY_MODE = e.data().asText();
    arm("gameLevelSelected", &Root::onGameLevelSelected);
    openLevelSelector();
}

void Root::onGameLevelSelected(Event& e) {
    // The clamp comes before the cast: -1 becomes level 0, where a bare cast to uint32_t would
    // give 4294967295.
    setCurrentLevel(uint32_t(std::max(0, e.data().asInt())));
    showScene(Screen::of<screens::Game>());
}

void Root::onNextLevel() {
    GAME_SCORE = 0;
    if (levelsMapMode) {
        ++CURRENT_MAP_LEVEL;
    } else {
        ++CURRENT_GAME_LEVEL;
        // LEVELS_PLAYED only rises here. Going from level 4 to 5 with a record of 4 saves 5, while
        // going from 2 to 3 with a record of 5 saves nothing. Map mode moves its own index and
        // leaves this record alone.
        if (LEVELS_PLAYED < CURRENT_GAME_LEVEL) {
            LEVELS_PLAYED = CURRENT_GAME_LEVEL;
            storage->cacheLevelsPlayed(LEVELS_PLAYED);
        }
    }
    showScene(Screen::of<screens::Game>());
}

void Root::onGameRestart() {
    // Map mode returns to the map for a restart; otherwise a new Game is constructed for the
    // unchanged level.
    if (levelsMapMode)
        showScene(Screen::of<screens::map::Map>());
    else
        showScene(Screen::of<screens::Game>());
}

void Root::navigateBack() {
    if (onBackButtonPressed) {
        // A copy: the handler may empty the slot while it runs.
        auto handler = onBackButtonPressed;
        handler();
        return;
    }
    if (!ScreenClass || !currentScreen)
        return;
    // This refers to the text inside ScreenClass, which showScene() overwrites. No branch may read
    // name or call is() after it has switched screens.
    const std::string& name = ScreenClass->name;
    auto is = [&name](const char* className) { return name == className; };
    if (is(screens::MainMenu::CLASS_NAME)) {
        if (auto* menu = dynamic_cast<screens::MainMenu*>(currentScreen.get());
            menu && menu->handingOver())
            return;
        addChild(std::make_shared<overlays::QuitConfirmationOverlay>([this] { quitApp(); }));
    } else if (is(screens::GameDifficulty::CLASS_NAME) || is(screens::Gallery::CLASS_NAME) ||
               is(screens::Gallery3D::CLASS_NAME) || is(screens::Credits::CLASS_NAME) ||
               is(screens::SlotMachine::CLASS_NAME) || is(screens::map::Map::CLASS_NAME)) {
        showScene(Screen::of<screens::MainMenu>());
    } else if (is(screens::GamePlayMode::CLASS_NAME)) {
        // onDifficultySelected() removed this listener when the player moved on. Without arming it
        // again the chooser would open but its choice would go unheard.
        arm("difficultySelected", &Root::onDifficultySelected);
        showScene(Screen::of<screens::GameDifficulty>());
    } else if (is(screens::LevelSelect::CLASS_NAME)) {
        // Training and map mode never passed through the play mode chooser, so back skips it and
        // leads to the main menu.
        if (TRAINING_MODE || config->levelsMapMode)
            showScene(Screen::of<screens::MainMenu>());
        else
            showScene(Screen::of<screens::GamePlayMode>());
    } else if (is(screens::Game::CLASS_NAME)) {
        // The game logs its state and cleans up while it is still the current screen, before
        // openLevelSelector() takes it off the tree.
        if (auto* game = dynamic_cast<screens::Game*>(currentScreen.get())) {
            game->logGameState("exit (with back-button)");
            game->clean();
        }
        openLevelSelector();
    }
}

void Root::update() {
    // With no screen opened so far, the main menu is the one to build. Showing the same class
    // again constructs a new screen, which is how changed settings reach it.
    if (!ScreenClass)
        ScreenClass = Screen::of<screens::MainMenu>();
    updateFromConfig();
    showScene(*ScreenClass);
}

void Root::loadReturnToPage() {
    // Cleared before the page opens, because a main menu constructed by the next line may read it.
    // The initiator id is kept.
    show3rdPartyAd = false;
    loadPageByID(unlockScreenInitiatorID.empty() ? "mainMenu" : unlockScreenInitiatorID);
}

void Root::clearBG() {
    // With no background there is nothing to free, so repeated calls, including the destructor's,
    // do no harm.
    if (!bgImage_)
        return;
    bgImage_->texture()->dispose();
    bgSprite->removeChild(bgImage_.get(), true);
    bgImage_.reset();
    bgShown_ = {};
}

// Paints picture, dimming and menu panel into one canvas and uploads it as a single texture, so a
// change to any of them means building the whole background again.
void Root::createBG(bool dimm, int menuYpos, int menuHeight, int margin, double transparency) {
    clearBG();
    auto& picture = bgBitmap();
    if (!picture)
        picture = BackgroundImage::_BITMAP_DATA;
    // At least 1 pixel each way, so that a view without a size still gives a canvas that can be
    // uploaded.
    platform::classic::Canvas canvas(std::max(1, wid), std::max(1, hei), false, 0xFF000000);
    if (picture)
        drawCovering(canvas, *picture);
    else
        drawFallback(canvas);
    if (dimm)
        drawRect(canvas, 0, 0, wid, hei, 0x000000, transparency);
    // The default of -1 means no panel, and so does 0. The panel is painted after the dimming and
    // is not darkened by it.
    if (menuYpos > 0) {
        // NaN marks an alpha that was not set and counts as opaque; passed on, it would spoil the
        // fill.
        double alpha = std::isnan(ui::colors::ColorScheme::menu_bg_alpha)
                           ? 1.0
                           : ui::colors::ColorScheme::menu_bg_alpha;
        // The margin is taken off both sides: with 20 on a view 480 wide, the panel starts at 20
        // and is 440 wide.
        drawRect(canvas, margin, menuYpos, wid - 2.0 * margin, menuHeight,
                 ui::colors::ColorScheme::menu_bg_color, alpha);
    }
    auto texture = platform::gpu::Texture::fromPixelBuffer(canvas.pixels(), false);
    utils::Garbage::add(texture);
    // The sweep of a leaving menu screen must not free the picture still on screen.
    bgShown_ = utils::Garbage::markShown(texture);
    bgImage_ = std::make_shared<platform::gpu::Image>(texture);
    bgImage_->setName("bgImage");
    bgSprite->addChild(bgImage_);
}

void Root::quitApp() {
    Application::instance().exit(0);
}

}  // namespace hidden_objects
