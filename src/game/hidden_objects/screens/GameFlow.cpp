// The level's flow: start of play, pause, the end of the targets, the ending with its stars
// and banner, the result and leaving.
#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/GameOverOverlay.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/screens/map/Map.h"
#include "game/hidden_objects/ui/effects/IntroOutroAnim.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/ui/level/LevelRules.h"
#include "game/hidden_objects/utils/DebugOutput.h"

namespace hidden_objects::screens {

using ui::effects::IntroOutroAnim;

// Runs the step after the delay unless the screen has been destroyed or cleaned by then. The token
// is tested before cleaned_, which must not be read on a destroyed screen. Without a run loop the
// step is dropped and the handle is empty.
platform::runtime::LoopHandle Game::later(double ms, std::function<void()> step) {
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop)
        return {};
    std::weak_ptr<bool> alive = alive_;
    return loop->callLater(ms, [this, alive, step = std::move(step)] {
        if (!alive.expired() && !cleaned_)
            step();
    });
}

// Looks the record up by index at each call, since a stored pointer would dangle if the list were
// rebuilt. Null in free play, without Root or when the index lies outside the list, so callers
// must test it.
vo::LevelVO* Game::record() const {
    if (!level_vo || !Root::inst || *level_vo >= Root::inst->mapLevels_arr.size())
        return nullptr;
    return &Root::inst->mapLevels_arr[*level_vo];
}

bool Game::insideHost() {
    return Root::inst && Root::inst->gameInsideQMWrapper;
}

void Game::startGame() {
    gamePanel->itemFound();
    if (useProgressBar)
        gamePanel->startTimerCountdow(seconds2findAll);
    if (insideHost())
        dazavirov::DAZaviROV::reportGameState("playing");
    if (trainingMode) {
        // Training skips the pop-in. Setting the flag by hand makes a later
        // onGuessAnimationFinished return early, so it does not start the depth-map load either.
        guessAnimationFinished_ = true;
        return;
    }
    // Taps stay off until the panel reports the end of the pop-in. This comes before the animation
    // starts, so that it cannot overwrite a report made within the call.
    touchDisabled = true;
    gamePanel->animateGuessItems();
}

void Game::onGuessAnimationFinished() {
    // The panel calls it at the pop-in's end and again when a hint or the menu cuts the
    // pop-in short.
    if (guessAnimationFinished_)
        return;
    guessAnimationFinished_ = true;
    touchDisabled = false;
    loadDepthMapLater();
}

void Game::pauseGame() {
    if (useProgressBar && gamePanel)
        gamePanel->pauseCountDown();
}

void Game::resumeGame() {
    if (!gamePanel)
        return;
    if (useProgressBar && !gamePanel->pausedToStartBonusRound && !isGameOver)
        gamePanel->resumeCountDown();
    // The panel is told even when the level is untimed or its countdown stays paused.
    gamePanel->onResume();
}

void Game::onActivate() {
    // The overlays are found by their display names, so a name changed on one side only would let
    // the level resume beneath an open overlay.
    if (getChildByName("InGameMenuOverlay") || getChildByName("MoreHintsOverlay"))
        return;
    resumeGame();
}

void Game::onAllFound() {
    // Set at once, because the next step follows only after 1300 ms in a timed level or 1000 ms in
    // an untimed one, and taps must not count in between.
    allFound_ = true;
    markLevelsPlayed();
    if (useProgressBar) {
        gamePanel->pauseForBonusRound();
        timeOutID = later(MENU_OVERLAY_DELAY, [this] { openBonusAnnouncement(); });
        return;
    }
    finishCall_ = later(FINISH_DELAY, [this] { showGameOver(true); });
}

// In the campaign a level past the end of the list counts as not locked. In free play the index is
// compared with the unlocked count: with 5 unlocked, next index 5 is open and 6 is locked.
bool Game::nextLevelLocked() const {
    const int next = currentLevel + 1;
    if (levelsMapMode) {
        auto* list = Root::inst ? &Root::inst->mapLevels_arr : nullptr;
        return list && size_t(next) < list->size() && (*list)[size_t(next)].locked;
    }
    return next > Root::NUM_LEVELS_UNLOCKED;
}

void Game::markLevelsPlayed() {
    if (Config::getInstance().levelsMapMode)
        return;
    const int next = currentLevel + 1;
    // The count never goes down here: finishing level index 4 stores 5 if the count is 5 or less,
    // while replaying it with a count of 8 changes nothing. A locked next level leaves the count
    // alone.
    if (Root::LEVELS_PLAYED <= next && !nextLevelLocked()) {
        Root::LEVELS_PLAYED = next;
        if (storage)
            storage->cacheLevelsPlayed(next);
    }
}

void Game::onTimeOut() {
    if (SoundManager::inst)
        SoundManager::inst->stopTicTac();
    // Time running out in the bonus round is no defeat, so the level ends as won.
    if (bonusMode) {
        showGameOver(true);
        return;
    }
    showGameOver(false);
    // A lost level reports its end to the host here; a won one does so in onGameOver, and only for
    // the last level.
    if (!bonusTrainingMode && insideHost())
        dazavirov::DAZaviROV::reportGameState("game_end");
}

// Ends a training walk without showGameOver, so there is no banner, no stars and no saving of the
// map; the flags that showGameOver would set are set by hand before the result. A bonus level
// takes the usual ending.
void Game::onWalkEnd() {
    allFound_ = true;
    if (bonusTrainingMode) {
        showGameOver(true);
        return;
    }
    submitScore();
    timeOutID = later(MENU_OVERLAY_DELAY, [this] {
        won = true;
        isGameOver = true;
        showResult();
    });
}

void Game::showGameOver(bool a_won) {
    // The first ending decides the outcome; later calls change nothing.
    if (isGameOver)
        return;
    isGameOver = true;
    won = a_won;
    // A bonus level cannot be lost: the real outcome goes into timeRanOut_, which picks the
    // banner, and won is true from here on.
    if (bonusTrainingMode) {
        timeRanOut_ = !a_won;
        won = true;
    }
    closeScaledUpDisplay(false);
    submitScore();
    // isGameOver is already set, so resumeGame will not restart the countdown stopped here.
    pauseGame();
    rateStars();

    std::string message;
    std::string type;
    if (bonusTrainingMode) {
        message = timeRanOut_ ? "Time is up!" : "All items found!";
        type = timeRanOut_ ? IntroOutroAnim::TYPE_TIME_OUT : IntroOutroAnim::TYPE_SUCCESS;
    } else {
        // Text and type can differ: a level won although its time ran out says "Time is up!" but
        // still gets the success banner.
        message = won && !gamePanel->timesUp ? "All items found!" : "Time is up!";
        type = won ? IntroOutroAnim::TYPE_SUCCESS : IntroOutroAnim::TYPE_TIME_OUT;
    }
    addChild(std::make_shared<IntroOutroAnim>(
        message,
        [this] {
            if (showsPreview3D())
                openPreview3D();
            else
                showResult();
        },
        type));

    // The stars and this mark must be on the record before the list is saved. Both happen now,
    // while the result waits for the banner to finish.
    if (auto* vo = record(); vo && won)
        vo->played = true;
    if (storage && Root::inst)
        storage->saveMapLevels(Root::inst->mapLevels_arr);
    logGameState(won ? "complete" : "failed");
}

void Game::rateStars() {
    auto* vo = record();
    if (!vo || !levelsMapMode)
        return;
    // A bonus level earns no stars; it is closed to another play instead, whatever its outcome.
    if (bonusTrainingMode) {
        vo->canPlayAgain = false;
        return;
    }
    vo->stars =
        uint32_t(ui::level::levelStars(vo->difficulty, score(), scoreIncrement, penaltyPoints));
}

void Game::showResult() {
    // Several endings lead here, so an overlay already made is kept and a cleaned level shows
    // none.
    if (cleaned_ || gameOverOverlay)
        return;
    std::weak_ptr<bool> alive = alive_;
    gameOverOverlay = std::make_shared<overlays::GameOverOverlay>(
        [this, alive](bool w) {
            if (!alive.expired())
                onGameOver(w);
        },
        [this, alive] {
            if (!alive.expired())
                loadMainMenu();
        },
        score(), won, currentLevel);
    addChild(gameOverOverlay);
}

// Cleans first, because a listener may take the screen down while it handles the event. By then
// score() answers 0.
void Game::leave(const char* event) {
    clean();
    dispatchEventWith(event, true);
}

void Game::onGameOver(bool a_won) {
    auto& config = Config::getInstance();
    if (a_won && lastLevel && insideHost())
        dazavirov::DAZaviROV::reportGameState("game_end");
    // When the router already has a next screen waiting, the level is only cleaned; an event would
    // ask for a second change of screen.
    const bool replacing = Root::inst && Root::inst->nextScreen.has_value();
    auto go = [&](const char* event) {
        if (replacing)
            clean();
        else
            leave(event);
    };
    if (config.levelsMapMode) {
        auto* s = storage;
        // Only a first win moves the player on: after level index 4 the stored level must be below
        // 5, so a replay leaves the map where it was.
        const bool progress = s && s->playerMapLevel < currentLevel + 1 && !lastLevel;
        if (a_won && progress) {
            map::Map::useShowPlayerProgress = true;
            map::Map::useStoredPos = false;
            s->advancePlayerLevel(currentLevel + 1);
        } else {
            map::Map::useShowPlayerProgress = false;
            map::Map::useStoredPos = true;
        }
        go(a_won && lastLevel ? COMPLETE : LEVELS);
        return;
    }
    if (a_won) {
        if (lastLevel)
            go(COMPLETE);
        else
            go(nextLevelLocked() ? LEVELS : NEXT_LEVEL);
        return;
    }
    // A lost free-play level goes out uncleaned; its removal from the stage or its destructor
    // cleans it.
    dispatchEventWith(GAME_RESTART, true);
}

void Game::loadMainMenu() {
    clean();
    if (Root::inst)
        Root::inst->resetScore();
    // In the campaign the way out leads to the map at its stored position, except in the tester,
    // which gets the main menu.
    if (Config::getInstance().levelsMapMode && !(Root::inst && Root::inst->gameInsideTester)) {
        map::Map::useStoredPos = true;
        dispatchEventWith(LEVELS, true);
        return;
    }
    dispatchEventWith(MAIN_MENU, true);
}

void Game::submitScore() {
    if (!insideHost())
        return;
    const auto& mode = Root::GAME_PLAY_MODE;
    // The host names two boards differently: "normal" goes to "picture" and "text" to "word",
    // while other modes keep their name. Callers must submit before clean, while the panel still
    // holds the score.
    const std::string board = mode == "normal" ? "picture" : mode == "text" ? "word" : mode;
    dazavirov::DAZaviROV::submitScore(board, score(), "");
}

}  // namespace hidden_objects::screens
