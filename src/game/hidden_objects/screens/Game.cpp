/*
 * Takes a level from its settings to a playable scene and tears it down again. The constructor
 * settles the rules and queues the files, arrival on the stage starts the load behind a progress
 * bar, and shortly after the load ends startLevel builds the scene, the panel and the effects and
 * hands over to the intro. Mode and difficulty come from Root's static fields and are partly
 * written back there, so the steps that read them depend on their order. clean undoes everything
 * once, whether the level was played or left while loading; cleaned_ and the alive_ token keep
 * late callbacks from touching a finished screen.
 */
#include "game/hidden_objects/screens/Game.h"

#include <algorithm>

#include <filesystem>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/GameOverOverlay.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "game/hidden_objects/ui/effects/HintParticleAnim.h"
#include "game/hidden_objects/ui/effects/ParticleAnim.h"
#include "game/hidden_objects/ui/effects/PenaltyPoint.h"
#include "game/hidden_objects/ui/effects/PowerUp.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/ui/level/LevelRules.h"
#include "game/hidden_objects/ui/level/SceneData.h"
#include "game/hidden_objects/ui/level/SceneItem.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/Map3DLoader.h"
#include "game/hidden_objects/utils/Secret.h"
#include "game/hidden_objects/utils/TextPicture.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gpu/display/Stage.h"
#include "platform/media/PixelBuffer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::screens {

using ui::level::GamePanel;
using ui::level::SceneItem;
using utils::toInt32;

namespace {
constexpr int kItemsPerRow = 9;
constexpr int kEdgeColumns = 4;

// The mean colour of a picture's outermost columns on both sides, 0xRRGGBB.
uint32_t edgeColour(const platform::media::PixelBuffer& picture) {
    // A picture without a size, or with fewer than four bytes for each pixel, gives the plain
    // backdrop colour. Past this test the loops stay inside the buffer and n cannot end at zero.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < size_t(picture.width) * picture.height * 4)
        return ui::colors::ColorScheme::game_bg_texture_color;
    // At most four columns a side, and no more than half the width so that the sides do not
    // overlap: a width of 6 gives 3. A width of 1 would give 0 and is raised to 1; its single
    // column then counts twice, which leaves the mean unchanged.
    const int columns = std::max(1, std::min(kEdgeColumns, picture.width / 2));
    uint64_t sum[3] = {0, 0, 0};
    uint64_t n = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int i = 0; i < columns; ++i)
            for (int x : {i, picture.width - 1 - i}) {
                // Pixels take four bytes each, row after row; the fourth byte is left out of the
                // sums.
                const size_t at = (size_t(y) * picture.width + x) * 4;
                for (int c = 0; c < 3; ++c)
                    sum[c] += picture.pixels[at + c];
                ++n;
            }
    // n counts pixels, not channel values, so each sum divides to its channel's mean, rounded
    // down, before it is shifted into place.
    return uint32_t(sum[0] / n) << 16 | uint32_t(sum[1] / n) << 8 | uint32_t(sum[2] / n);
}
constexpr double kBuildDelayMs = 150;
constexpr double kLoadingFontSize = 24;
constexpr int kMinHitSize = 75;
constexpr double kRemoveAdDelayMs = 500;
constexpr double kPulseMaxDelay = 0.3;

// Puts the texture scale between folder and name: "game", 2 and "bg3.jpg" give "game/2x/bg3.jpg".
std::string sceneFile(const std::string& folder, int f, const std::string& name) {
    return folder + "/" + std::to_string(f) + "x/" + name;
}
}  // namespace

// The level state must be read first, because the queue needs the scene number and texture scale
// and the log line needs the final mode and difficulty. Nothing loads until the screen reaches the
// stage.
Game::Game() {
    setName("Game");
    readLevelState();
    if (Config::getInstance().enableAutoShow3D)
        mapLoader = std::make_unique<utils::Map3DLoader>();
    queueAssets();
    listeners_ += addEventListener(ADDED_TO_STAGE, [this](auto&) { onAdded(); });
    listeners_ += addEventListener(REMOVED_FROM_STAGE, [this](auto&) { clean(); });
    logGameState("StartHOLevel");
    utils::log(levelsMapMode ? "StartCampaignLevel" : "StartFreePlayLevel");
}

// Covers a screen that is destroyed without having left the stage; after an earlier clean this
// returns at once.
Game::~Game() {
    clean();
}

// Turns the global settings into this level's fields. The order matters: a campaign record
// overrides Root's mode and difficulty, then the training modes force easy, and only then are the
// points looked up, so that they match the difficulty really played.
void Game::readLevelState() {
    auto& config = Config::getInstance();
    levelsMapMode = config.levelsMapMode;
    // Inside the configurator or the tester a level runs as free play: no campaign record is
    // attached and level_vo stays empty.
    if (Root::inst && (Root::inst->gameInsideConfigurator || Root::inst->gameInsideTester))
        levelsMapMode = false;
    // An index outside the campaign list leaves the level without a record, and Root's mode and
    // difficulty apply as they stand.
    if (levelsMapMode && Root::inst && Root::CURRENT_MAP_LEVEL >= 0 &&
        size_t(Root::CURRENT_MAP_LEVEL) < Root::inst->mapLevels_arr.size()) {
        level_vo = size_t(Root::CURRENT_MAP_LEVEL);
        const auto& vo = Root::inst->mapLevels_arr[*level_vo];
        bonusTrainingMode = vo.playmode == Root::GAME_MODE_BONUS;
        // Written to Root and not straight into the fields, because gameMode, difficulty and the
        // log line are all taken from Root afterwards.
        Root::GAME_PLAY_MODE = vo.playmode;
        Root::DIFFICULTY = vo.difficulty;
    }
    if (Root::inst && Root::inst->gameInsideConfigurator)
        Root::DIFFICULTY = Root::DIFFICULTY_NORMAL;
    currentLevel = Root::inst ? int(Root::inst->currentLevel()) : 0;
    if (Engine::inst) {
        wid = toInt32(Engine::inst->wid);
        hei = toInt32(Engine::inst->hei);
    }
    difficulty = Root::DIFFICULTY;
    // A named resolution fixes the scale; any other setting leaves the choice to the engine, or to
    // 1 without one.
    if (config.resolution == "sd")
        textureScaleFactor = 1;
    else if (config.resolution == "hd")
        textureScaleFactor = 2;
    else
        textureScaleFactor = Engine::inst ? Engine::inst->textureScaleFactor : 1;
    minHitSize = toInt32(kMinHitSize * Engine::SCALE);
    trainingMode = Root::TRAINING_MODE;
    // Levels beyond the number of scenes use the scenes again in turn: with 20 scenes, level index
    // 23 shows scene 3. With no scenes the remainder would be undefined, so scene 0 is taken.
    currentLevelScene = Root::NUM_LEVELS > 0 ? currentLevel % Root::NUM_LEVELS : 0;
    // Asks the setting itself and not the levelsMapMode field, which the configurator and the
    // tester have switched off above.
    lastLevel = config.levelsMapMode ? currentLevel == Root::numAutoLevels - 1
                                     : currentLevel == Root::NUM_LEVELS - 1;
    // Easy levels have no countdown, a bonus level has one at every difficulty, and training
    // removes it even there.
    useProgressBar = (!trainingMode && difficulty != Root::DIFFICULTY_EASY) || bonusTrainingMode;
    if (trainingMode)
        useProgressBar = false;
    gameMode = Root::GAME_PLAY_MODE;
    if (trainingMode || bonusTrainingMode) {
        // Root gets the forced difficulty too, so it outlasts this screen until something sets it
        // again.
        Root::DIFFICULTY = Root::DIFFICULTY_EASY;
        difficulty = Root::DIFFICULTY_EASY;
    }
    const auto points =
        ui::level::levelPoints(gameMode, difficulty, trainingMode, bonusTrainingMode);
    scoreIncrement = points.scoreIncrement;
    penaltyDecrement = points.penaltyDecrement;
    scoreMultiplier = points.scoreMultiplier;
    seconds2findAll = points.seconds2findAll;
    storage = Root::inst ? Root::inst->storage : nullptr;
}

void Game::queueAssets() {
    auto* assets = Root::assets;
    // Without an asset manager or an engine nothing is queued and loading_ stays false, so a later
    // clean has no queue to purge.
    if (!assets || !Engine::inst)
        return;
    const int f = textureScaleFactor;
    const std::string n = std::to_string(currentLevelScene);
    const auto& platform = Engine::inst->platform;
    std::string atlasImage, foreground;
    if (Engine::inst->usingScenes) {
        atlasImage = sceneFile("scenes", f, "scene" + n + ".png");
        foreground = sceneFile("scenes", f, "fg" + n + ".png");
    } else {
        atlasImage = sceneFile("levels/" + platform, f, "scene" + n + ".png");
        foreground = sceneFile("levels/" + platform, f, "fg" + n + ".png");
    }
    // Set before the first file goes in, so that leaving at any point of the load makes
    // releaseAssets purge the queue. The end of the load clears it.
    loading_ = true;
    assets->enqueue(sceneFile("game", f, "scene" + n + ".xml"));
    assets->enqueue(atlasImage);
    assets->enqueue(sceneFile("game", f, "bg" + n + ".jpg"));
    // The foreground is optional. With the error_code a missing or unreadable path simply answers
    // false instead of throwing, and releaseAssets later uses the same flag to decide whether to
    // remove that texture.
    std::error_code ec;
    foregroundFileExist = std::filesystem::is_regular_file(Engine::inst->appDir / foreground, ec);
    if (foregroundFileExist)
        assets->enqueue(foreground);
}

void Game::onAdded() {
    if (Root::inst)
        Root::inst->clearBG();
    backdrop = std::make_shared<platform::gpu::Quad>(
        wid, hei, ui::colors::ColorScheme::game_bg_texture_color);
    backdrop->setName("bgImage");
    addChild(backdrop);
    loading_txt = utils::textPicture("Loading... please wait!", kLoadingFontSize * Engine::SCALE,
                                     ui::colors::ColorScheme::menu_text_color, wid);
    loading_txt->setY(toInt32(hei * 0.44));
    addChild(loading_txt);
    progressBar = std::make_shared<ui::ProgressBar>(toInt32(wid * 0.8), toInt32(hei * 0.02));
    progressBar->setX(toInt32(wid * 0.1));
    progressBar->setY(toInt32(hei * 0.5));
    addChild(progressBar);
    auto* assets = Root::assets;
    // With no asset manager there is nothing to wait for, so the level is built within this call.
    if (!assets) {
        startLevel();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    assets->loadQueue([this, alive](double ratio) {
        // The token is tested first because cleaned_ is itself a member and must not be read once
        // the screen is destroyed. cleaned_ then covers a screen that still exists but has been
        // left.
        if (alive.expired() || cleaned_)
            return;
        progressBar->setRatio(ratio);
        if (ratio < 1)
            return;
        // From here on a clean removes the textures by name and no longer purges the queue.
        loading_ = false;
        if (auto* loop = platform::runtime::RunLoop::current())
            buildCall_ = loop->callLater(kBuildDelayMs, [this] { startLevel(); });
    });
}

// Builds the level in an order its parts depend on: the scene items go into the container, the
// panel needs the wrapper's ui_rect and the finished item list, and the penalty effect needs the
// panel's item size.
void Game::startLevel() {
    // The screen may have been left during the build delay, and stage() is dereferenced further
    // down.
    if (cleaned_ || !stage())
        return;
    progressBar->removeFromParent(true);
    loading_txt->texture()->dispose();
    loading_txt->removeFromParent(true);
    anims_ = ui::level::newClockGroup();
    if (insideHost())
        removeAdCall_ = later(kRemoveAdDelayMs, [] { dazavirov::DAZaviROV::removeAd(); });

    container = std::make_shared<platform::gpu::Sprite>();
    container->setName("sceneContainer");
    addChild(container);
    gameBG = std::make_shared<platform::gpu::Sprite>();
    gameBG->setName("gameBG");
    auto bgTexture =
        Root::assets ? Root::assets->getTexture("bg" + std::to_string(currentLevelScene)) : nullptr;
    if (bgTexture) {
        auto bg = std::make_shared<platform::gpu::Image>(bgTexture);
        bg->setScale(textureScaleFactor);
        gameBG->addChild(bg);
    }
    container->addChild(gameBG);
    bgTap = platform::gesture::TapRecogniser::create(gameBG);
    tapListener_ = bgTap->on(platform::gesture::GestureEvent::RECOGNIZED,
                             [this](const auto& e) { onBackgroundTap(e.location); });

    zoomAndPanWrapper =
        std::make_unique<ui::level::ZoomAndPanWrapper>(*stage(), container, wid, hei);
    ui_rect = zoomAndPanWrapper->ui_rect;
    contentPos_rect = zoomAndPanWrapper->def_rect;
    parseSceneData();
    // Added before the panel, so the panel is drawn over it. It stays hidden until a cell is
    // enlarged and takes no touches, which leaves taps to what lies beneath.
    scaledUpGFX = std::make_shared<platform::gpu::Sprite>();
    scaledUpGFX->setName("scaledUpView");
    scaledUpGFX->setVisible(false);
    scaledUpGFX->setTouchable(false);
    addChild(scaledUpGFX);

    gamePanelGFX = std::make_shared<platform::gpu::Sprite>();
    gamePanelGFX->setName("gamePanel");
    addChild(gamePanelGFX);
    gamePanel = std::make_unique<GamePanel>(
        gamePanelGFX, ui_rect, kItemsPerRow, gameMode, wid, hei, [this] { showHint(); },
        [this] { showMenu(); }, [this] { onTimeOut(); }, [this] { onWalkEnd(); });
    gamePanel->toggleScaledUpDisplay = [this](ui::level::GuessItem& cell) {
        toggleScaledUpDisplay(cell);
    };
    gamePanel->addGuessItems(sceneItems_arr);
    gamePanel->onGuessAnimationFinished = [this] { onGuessAnimationFinished(); };

    penalty = std::make_unique<ui::effects::PenaltyPoint>(container, gamePanel->itemSize,
                                                          penaltyDecrement);
    // A static value shared by all power-ups, so each new level has to set it to its own
    // container's scale.
    ui::effects::PowerUp::containerScale = container->scaleX();
    wrongGuessNu = 0;
    particles = std::make_unique<ui::effects::ParticleAnim>(container);
    hintparticles = std::make_unique<ui::effects::HintParticleAnim>(container);

    auto& app = platform::runtime::Application::instance();
    // The application outlives this screen, so these listeners are kept in their own group, which
    // clean empties.
    appListeners_ += app.addEventListener(platform::runtime::Application::ACTIVATE,
                                          [this](auto&) { onActivate(); });
    appListeners_ += app.addEventListener(platform::runtime::Application::DEACTIVATE,
                                          [this](auto&) { pauseGame(); });

    // A container that starts right of the screen's left edge leaves bands at the sides. Clipping
    // it to the background picture keeps items and effects from being drawn over them; without a
    // picture there is no size to clip to.
    if (container->x() > 0 && gameBG->numChildren() > 0) {
        auto size = gameBG->getBounds(gameBG.get());
        container->setClipRect(platform::gpu::Rectangle{0, 0, size.width, size.height});
        // The bands beside a scene narrower than the screen carry on its frame.
        if (backdrop && bgTexture)
            backdrop->setColor(edgeColour(bgTexture->source()->pixels()));
    } else if (backdrop) {
        // The picture and the panel cover the whole screen: the backdrop would cost a draw
        // call every frame for nothing.
        backdrop->setVisible(false);
    }
    gamePanel->showMoreHints = [this](std::function<void(bool)> onClose, bool reload) {
        openMoreHints(std::move(onClose), reload);
    };
    // Comes after the panel, the effects and the callbacks are in place. The cheat below needs the
    // panel as well, to learn which items are targets.
    runIntro();
    if (utils::Secret::cheat)
        pulseTargets();
}

void Game::pulseTargets() {
    for (const auto& item : sceneItems_arr)
        if (gamePanel->isCorrect(*item))
            item->pulse(kPulseMaxDelay * platform::runtime::Random::next());
}

void Game::parseSceneData() {
    // A static count, renewed for each level: the campaign's length when the setting is on,
    // otherwise the number of scenes.
    NUM_LEVELS = Config::getInstance().levelsMapMode ? Root::numAutoLevels : Root::NUM_LEVELS;
    auto doc = Root::assets ? Root::assets->getXml("sceneData") : nullptr;
    for (const auto& data : ui::level::SceneData::levelItems(doc.get(), currentLevelScene)) {
        // The items are made before the panel, so their target test answers false until gamePanel
        // exists and again after clean has dropped it.
        sceneItems_arr.push_back(std::make_shared<SceneItem>(
            [this](SceneItem& item) { onItemSelected(item); }, container,
            [this](SceneItem& item) { return gamePanel && gamePanel->isCorrect(item); },
            textureScaleFactor, data.name, data.x, data.y, data.type, data.multiLocation,
            currentLevelScene));
    }
}

// Zero before the panel is built and again after clean, so a score that is needed must be read
// before the level is cleaned.
int Game::score() const {
    return gamePanel ? gamePanel->score() : 0;
}

// For level index 2 at normal difficulty in text mode the start line reads "Game StartHOLevel 3
// normal text". The values come from Root, so a level with forced difficulty logs as easy.
void Game::logGameState(const std::string& state) {
    const uint32_t level = (Root::inst ? Root::inst->currentLevel() : 0) + 1;
    std::string line = "Game " + state + " " + std::to_string(level);
    if (Root::TRAINING_MODE)
        line += " training";
    else
        line += " " + Root::DIFFICULTY + " " + Root::GAME_PLAY_MODE;
    utils::log(line);
}

// Frees the textures under the names their files were queued with. It has to cope with a finished
// load, a load cut short and a level that never queued anything.
void Game::releaseAssets() {
    auto* assets = Root::assets;
    if (!assets)
        return;
    const std::string n = std::to_string(currentLevelScene);
    if (loading_) {
        // Left before its pictures were in: what is queued or loading is dropped.
        assets->purgeQueue();
        loading_ = false;
    }
    if (foregroundFileExist)
        assets->removeTexture("fg" + n);
    // The atlas exists only once both its description and its picture are in, so it is looked up
    // before it is removed.
    if (assets->getTextureAtlas("scene" + n))
        assets->removeTextureAtlas("scene" + n);
    // A load cut short leaves the atlas picture as a texture of its own.
    assets->removeTexture("scene" + n);
    assets->removeTexture("bg" + n);
}

void Game::clean() {
    if (cleaned_)
        return;
    // Set before anything is stopped, so a callback fired during the teardown, or a nested clean,
    // returns at once.
    cleaned_ = true;
    // Pending steps are cancelled before the objects they work on are dropped.
    buildCall_.cancel();
    timeOutID.cancel();
    finishCall_.cancel();
    removeAdCall_.cancel();
    mapLoadCall_.cancel();
    if (mapLoader)
        mapLoader->clean();
    anims_.reset();
    if (gamePanel) {
        gamePanel->stopTimerCountdown();
        gamePanel->clean();
    }
    particles.reset();
    hintparticles.reset();
    penalty.reset();
    tapListener_.remove();
    if (bgTap) {
        bgTap->dispose();
        bgTap.reset();
    }
    appListeners_.removeAll();
    // The wrapper is only detached here; the object itself stays until the screen is destroyed.
    if (zoomAndPanWrapper)
        zoomAndPanWrapper->detach();
    gameOverOverlay.reset();
    removeChildren(0, -1, true);
    sceneItems_arr.clear();
    // The panel is cleaned early but destroyed only now, after the display children and the scene
    // items that refer to it are gone.
    gamePanel.reset();
    // Comes last, when no picture of this screen is left on display to use a texture being freed.
    releaseAssets();
}

}  // namespace hidden_objects::screens
