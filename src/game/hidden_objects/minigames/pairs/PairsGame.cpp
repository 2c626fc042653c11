/*
 * Runs the memory game as one screen, from loading a level to the round's result. Being put on
 * stage builds the layers and starts a load; its completion leads to onLoaded, which opens the
 * play-mode menu or, after "Next Level", deals straight away. The menus fill in playMode and
 * difficulty, which createPlayfield hands to a PlayingField, and the field reports back through
 * onRoundComplete. Callbacks that could outlive the screen check a weak reference to alive_, so
 * dropping that token in dispose silences them.
 */
#include "game/hidden_objects/minigames/pairs/PairsGame.h"

#include "game/hidden_objects/AdController.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/minigames/RoundOverPopUp.h"
#include "game/hidden_objects/minigames/pairs/PairGameDifficultySelect.h"
#include "game/hidden_objects/minigames/pairs/PairGamePlayModeSelect.h"
#include "game/hidden_objects/minigames/pairs/PlayingField.h"
#include "game/hidden_objects/ui/LevelsLoader.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/ui/effects/PowerUp.h"
#include "game/hidden_objects/ui/level/LevelClock.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects::minigames::pairs {

using platform::tween::Ease;
using utils::toInt32;

namespace {

constexpr const char* kCloseGlyph = "\xEF\x81\x97";  // U+F057
constexpr double kLoadedDelay = 0.15;
constexpr double kFadeIn = 0.5;
constexpr double kBarFadeOut = 0.3;
constexpr double kShade = 0.65;
// The round result's choices.
constexpr const char* kNextLevel = "nextLevel";
constexpr const char* kDifficulty = "difficulty";
constexpr const char* kMenu = "menu";

std::shared_ptr<platform::gpu::Sprite> layer(const char* name) {
    auto s = std::make_shared<platform::gpu::Sprite>();
    s->setName(name);
    return s;
}

void fade(const std::shared_ptr<platform::gpu::DisplayObject>& target, double to, double seconds) {
    // A fade still running (the bar's fade-in when the level loads at once) would undo this one.
    platform::tween::TweenClock::shared().killTweensOf(target.get());
    platform::tween::TweenVars vars;
    vars.ease = Ease::quartOut;
    platform::tween::Tween::to(
        platform::tween::TweenTarget::of(target), seconds,
        {platform::tween::TweenProperty::of(target, &platform::gpu::DisplayObject::alpha,
                                            &platform::gpu::DisplayObject::setAlpha, to)},
        std::move(vars));
}

}  // namespace

PairsGame::PairsGame() : clock_(ui::level::newClockGroup()) {
    setName("PairsGame");
}

// Cleans up here if dispose has not run yet; a virtual call inside a destructor runs this class's
// own version.
PairsGame::~PairsGame() {
    if (!disposed_)
        dispose();
}

// Wraps f so that it does nothing once alive_ is gone. The weak token does not keep the screen
// alive, so handlers stored in its own children form no ownership cycle.
std::function<void()> PairsGame::whileAlive(std::function<void()> f) const {
    std::weak_ptr<int> alive = alive_;
    return [alive, f = std::move(f)] {
        if (!alive.expired())
            f();
    };
}

void PairsGame::onAddedToStage() {
    if (started_)
        return;
    started_ = true;
    bgLevel = layer("bgLevel");
    gameMenuLevel = layer("gameMenuLevel");
    gameLevel = layer("gameLevel");
    scoreLevel = layer("scoreLevel");
    uiLevel = layer("uiLevel");
    // Child order is drawing order, so the close button and the result popup in uiLevel lie over
    // the field and the menus.
    for (const auto& l : {bgLevel, gameMenuLevel, gameLevel, scoreLevel, uiLevel})
        addChild(l);
    if (rootInst)
        rootInst->clearBG();
    setUseHandCursor(true);
    currentLevel = 0;
    difficulty = DIFFICULTY_NORMAL;
    nextLevel = false;
    levelsLoader = std::make_unique<ui::LevelsLoader>();
    // The bar and the loader have to exist before loadLevel, whose progress callback may run
    // before it returns.
    buildInterface();
    loadLevel();
    ui::effects::PowerUp::containerScale = 1;
}

void PairsGame::buildInterface() {
    const auto s = toInt32(42 * scaleFactor);
    closeBtn = std::make_shared<ui::buttons::IconButton>(s, kCloseGlyph,
                                                         whileAlive([this] { close(); }), false);
    closeBtn->setName("closeBtn");
    // With s = 40 and wid = 800 the button sits at x 750 and y 10, which leaves a quarter of its
    // size free on the right and at the top.
    closeBtn->setX(toInt32(wid - 1.25 * s));
    closeBtn->setY(toInt32(s / 4.0));
    uiLevel->addChild(closeBtn);
    utils::DrawUtils::createMenuLabel(*uiLevel, margin, closeBtn->y(), wid - 2 * margin,
                                      "Memory game", titleFontSize, config->normalFontName);
    progressBar = std::make_shared<ui::ProgressBar>(toInt32(wid * 0.8), toInt32(hei * 0.02));
    progressBar->setName("progressBar");
    progressBar->setX(toInt32((wid - wid * 0.8) / 2));
    progressBar->setY(toInt32(hei * 0.5));
    progressBar->setAlpha(0);
    addChild(progressBar);
    fade(progressBar, 1, kFadeIn);
}

// Both callbacks end in onProgress, so a failed load goes on to onLoaded by the same path as a
// finished one.
void PairsGame::loadLevel() {
    std::weak_ptr<int> alive = alive_;
    levelsLoader->loadLevelAssets(
        static_cast<int32_t>(currentLevel),
        [this, alive](double ratio) {
            if (!alive.expired())
                onProgress(ratio);
        },
        [this, alive](const std::string& why) {
            if (alive.expired())
                return;
            // The round is dealt without the scene's pictures rather than left waiting.
            utils::qmtrace("PairsGame: level " + std::to_string(currentLevel) + " did not load (" +
                           why + "); playing on without its pictures");
            onProgress(1);
        });
}

void PairsGame::onProgress(double ratio) {
    if (progressBar)
        progressBar->setRatio(ratio);
    if (ratio < 1 || !clock_)
        return;
    // The wait runs on clock_, so purging that clock in cleanUp or dispose cancels a start still
    // pending.
    clock_->delayedCall(whileAlive([this] { onLoaded(); }), kLoadedDelay,
                        std::weak_ptr<void>(alive_));
}

void PairsGame::onLoaded() {
    if (progressBar)
        fade(progressBar, 0, kBarFadeOut);
    addBG();
    // Only the result popup sets nextLevel, so the first load opens the menu, while later ones
    // keep the chosen mode and difficulty and deal at once.
    if (nextLevel)
        createPlayfield();
    else
        showPlayModeMenu();
    // The new deal holds no picture of the level left any more.
    if (levelLeft_ >= 0 && levelLeft_ != static_cast<int32_t>(currentLevel))
        ui::LevelsLoader::unloadLevelAssets(levelLeft_);
    // Minus one means that no level waits to be released. Going from level 2 to 3 stores 2, which
    // is unloaded above once level 3 has been dealt.
    levelLeft_ = -1;
}

// Replaces the last background with the texture named after the level, such as bg0 for level 0.
// Without that texture only the black shade is drawn.
void PairsGame::addBG() {
    bgLevel->removeChildren(0, -1, true);
    auto texture =
        assetsManager ? assetsManager->getTexture("bg" + std::to_string(currentLevel)) : nullptr;
    if (texture) {
        auto bg = std::make_shared<platform::gpu::Image>(texture);
        bg->setName("background");
        bg->setWidth(wid);
        bg->setHeight(hei);
        bg->setBlendMode(platform::gpu::BlendMode::None);
        bgLevel->addChild(bg);
    }
    auto shade = std::make_shared<platform::gpu::Quad>(wid, hei, 0x000000);
    shade->setAlpha(kShade);
    bgLevel->addChild(shade);
    bgLevel->setAlpha(0);
    fade(bgLevel, 1, kFadeIn);
}

// removePlayfield is true when the field's own back action calls, after the field has taken itself
// off the stage. The screen then lets go of it, and the next round builds a new one.
void PairsGame::showPlayModeMenu(bool removePlayfield) {
    if (removePlayfield)
        playField.reset();
    gameMenuLevel->removeChildren();
    std::weak_ptr<int> alive = alive_;
    playModeMenu = std::make_shared<PairGamePlayModeSelect>([this, alive](const std::string& mode) {
        if (!alive.expired())
            onPlayModeSelected(mode);
    });
    playModeMenu->onBack = whileAlive([this] { close(); });
    gameMenuLevel->addChild(playModeMenu);
}

// Any mode but "classic" starts a round at once. playMode is stored first because createPlayfield
// passes it on to the field.
void PairsGame::onPlayModeSelected(const std::string& mode) {
    playMode = mode;
    if (playModeMenu)
        playModeMenu->removeFromParent();
    if (mode == PLAYMODE_CLASSIC)
        showDifficultyMenu();
    else
        createPlayfield(true);
}

void PairsGame::showDifficultyMenu(bool removePlayfield) {
    if (removePlayfield)
        playField.reset();
    gameMenuLevel->removeChildren();
    std::weak_ptr<int> alive = alive_;
    difficultyMenu =
        std::make_shared<PairGameDifficultySelect>([this, alive](const std::string& chosen) {
            if (!alive.expired())
                onDifficultySelected(chosen);
        });
    difficultyMenu->onBack = whileAlive([this] { showPlayModeMenu(); });
    gameMenuLevel->addChild(difficultyMenu);
}

void PairsGame::onDifficultySelected(const std::string& chosen) {
    difficulty = chosen;
    if (difficultyMenu)
        difficultyMenu->removeFromParent();
    createPlayfield();
}

void PairsGame::createPlayfield(bool viaArcade) {
    utils::log("Memory Round Start");
    // The field is built once and then dealt anew each round, until a back action drops it.
    if (!playField) {
        gameLevel->removeChildren(0, -1, true);
        std::weak_ptr<int> alive = alive_;
        playField = std::make_shared<PlayingField>(
            wid, hei, *scoreLevel,
            [this, alive](bool isLast, int32_t score) {
                if (!alive.expired())
                    onRoundComplete(isLast, score);
            },
            *levelsLoader, playMode);
        playField->setX(wid / 2.0);
        playField->setY(hei / 2.0);
        playField->onBack = [this, alive, viaArcade](bool removePlayfield) {
            if (alive.expired())
                return;
            if (viaArcade)
                showPlayModeMenu(removePlayfield);
            else
                showDifficultyMenu(removePlayfield);
        };
        gameLevel->addChild(playField);
    }
    playField->renderPlayfield(currentLevel, difficulty, playMode);
}

// Adding 5 before the whole-number division rounds halves up: 14 gives 19 / 10 = 1 and 15 gives 20
// / 10 = 2. Zero and negative scores give no coins.
int32_t PairsGame::coinsFor(int32_t score) {
    return score <= 0 ? 0 : (score + 5) / 10;
}

// Offers only the ways on that exist: the last level has no "Next Level" and arcade has no
// difficulty to change, so the last arcade level leaves just the menu button.
void PairsGame::onRoundComplete(bool isLast, int32_t score) {
    const int32_t level = static_cast<int32_t>(currentLevel);
    const bool arcade = playMode == PLAYMODE_ARCADE;
    std::vector<RoundOverPopUp::Button> buttons;
    if (!isLast)
        buttons.push_back({"nextLevel", "Next Level", kNextLevel});
    if (!arcade)
        buttons.push_back({"changeDifficulty", "Change difficulty", kDifficulty});
    buttons.push_back({"backToMenu", "Back to menu", kMenu});
    // The record check copies level, score and arcade, so it judges the finished round even if
    // currentLevel has moved on by the time it is called.
    RoundOverPopUp::Round round{
        .score = score,
        .recordScore =
            [=](LocalStorage& store) { return store.isPairsHighscore(level, score, arcade); },
        .previousBest = &LocalStorage::oldBestPairsScore,
        .coins = Engine::isFreeGame ? std::optional(coinsFor(score)) : std::nullopt,
        .buttons = std::move(buttons),
        .adType = AdController::AD_AFTER_PAIRS};
    std::weak_ptr<int> alive = alive_;
    uiLevel->addChild(std::make_shared<RoundOverPopUp>(std::move(round),
                                                       [this, alive](const std::string& action) {
                                                           if (!alive.expired())
                                                               onRoundOverSelected(action);
                                                       }));
}

void PairsGame::onRoundOverSelected(const std::string& action) {
    if (action == kDifficulty) {
        nextLevel = false;
        showDifficultyMenu();
    } else if (action == kNextLevel) {
        // The old level's number is kept before the step up, because its assets may go only once
        // the next deal has replaced its pictures.
        levelLeft_ = static_cast<int32_t>(currentLevel);
        currentLevel += 1;
        nextLevel = true;
        // Loading has no way back: the popup's handler has just left the slot.
        if (rootInst)
            rootInst->onBackButtonPressed = nullptr;
        if (progressBar) {
            progressBar->setRatio(0);
            progressBar->setAlpha(1);
        }
        loadLevel();
    } else {
        close();
    }
}

void PairsGame::close() {
    // Keeps the screen alive to the end of the call, even if the page change drops its last other
    // reference.
    auto keep = shared_from_this();
    ui::LevelsLoader::unloadAllLevelAssets();
    destroy();
    cleanUp();
    if (closeBtn)
        closeBtn->destroy();
    loadPageByID("minigames");
}

void PairsGame::destroy() {
    if (playField)
        playField->destroy();
}

void PairsGame::cleanUp() {
    if (clock_)
        clock_->purge();
    MenuScreen::cleanUp();
}

void PairsGame::dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    // The token expires first, so a guarded callback set off by the steps below does nothing.
    // disposed_ makes a second call return at once.
    alive_.reset();
    if (clock_)
        clock_->purge();
    // Released with the screen however it goes, as its own close does.
    ui::LevelsLoader::unloadAllLevelAssets();
    destroy();
    if (closeBtn)
        closeBtn->destroy();
    MenuScreen::dispose();
}

}  // namespace hidden_objects::minigames::pairs
