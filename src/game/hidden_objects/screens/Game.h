#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/ListenerHandle.h"
#include "platform/gesture/TapRecogniser.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/geom/Point.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/runtime/RunLoop.h"

namespace pugi {
class xml_document;
}
namespace hidden_objects {
class LocalStorage;
}
namespace hidden_objects::utils {
class Map3DLoader;
}
namespace hidden_objects::vo {
class LevelVO;
}
namespace hidden_objects::overlays {
class GameOverOverlay;
}
namespace hidden_objects::ui {
class ProgressBar;
}
namespace hidden_objects::ui::effects {
class HintParticleAnim;
class ParticleAnim;
class PenaltyPoint;
}  // namespace hidden_objects::ui::effects
namespace hidden_objects::ui::level {
class GamePanel;
class GuessItem;
class SceneItem;
class ZoomAndPanWrapper;
}  // namespace hidden_objects::ui::level

namespace hidden_objects::screens {

/// The level screen: it loads the level's pictures behind a loading bar, builds the scene in
/// its zoomable container and the target panel, starts play, resolves taps on the scene into
/// finds and misses, ends the level with a banner and the result, and leaves by a bubbling
/// navigation event. Every level is played on a new screen.
class Game : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Game";
    static constexpr const char* NEXT_LEVEL = "nextLevel";
    static constexpr const char* LEVELS = "levels";
    static constexpr const char* MAIN_MENU = "mainMenu";
    static constexpr const char* GAME_RESTART = "gameRestart";
    static constexpr const char* COMPLETE = "complete";
    /// Milliseconds before the bonus round and before the training result.
    static constexpr unsigned MENU_OVERLAY_DELAY = 1300;
    /// Milliseconds from the last find of an untimed level to its ending.
    static constexpr unsigned FINISH_DELAY = 1000;
    /// The number of levels the panel shows: the scenes, or the campaign levels.
    static inline int32_t NUM_LEVELS = 0;
    static inline bool lastLevel = false;
    static constexpr int TOTAL_GAME_TIME_IN_MINUTES = 4;

    Game();
    ~Game() override;
    std::string className() const override { return CLASS_NAME; }

    /// The panel's score.
    int score() const;
    /// Timed levels pause their countdown.
    void pauseGame();
    /// Timed levels resume their countdown unless they wait for the bonus round or are over.
    void resumeGame();
    /// The app is back in the foreground: the level resumes unless the pause menu or the
    /// hint panel that paused it is still open (closing it resumes).
    void onActivate();
    void showMenu();
    /// Sends the analytics line of the level's state: the state, the level number counted
    /// from 1, then "training" or the difficulty and the play mode.
    void logGameState(const std::string& state);
    /// Stops the level before the router takes it off; running it again does no harm.
    void clean();
    /// Opens, replaces or closes the enlarged view of a target cell.
    void toggleScaledUpDisplay(ui::level::GuessItem& guessItem);
    /// The help's tap demo: opens the enlarged view of a random target cell other than the
    /// open one and answers the stage point at the top centre of that cell; with a_closeAll
    /// it only closes the open view. None when nothing opens.
    std::optional<platform::gpu::Point> showRandomScaledUpGuessItem(bool a_closeAll = false);
    /// The end of the targets' pop-in: taps count again. Runs once.
    void onGuessAnimationFinished();

    std::shared_ptr<platform::gpu::Sprite> container;
    std::unique_ptr<ui::level::ZoomAndPanWrapper> zoomAndPanWrapper;
    std::unique_ptr<ui::level::GamePanel> gamePanel;
    std::vector<std::shared_ptr<ui::level::SceneItem>> sceneItems_arr;
    int textureScaleFactor = 1;
    int currentLevel = 0;
    int currentLevelScene = 0;
    bool useProgressBar = false;
    int seconds2findAll = TOTAL_GAME_TIME_IN_MINUTES * 60;
    std::string gameMode;
    std::string difficulty;
    platform::gpu::Rectangle contentPos_rect;
    platform::gpu::Rectangle ui_rect;
    int scoreIncrement = 0;
    int penaltyDecrement = 0;
    double scoreMultiplier = 1;
    int minHitSize = 75;
    int wrongGuessNu = 0;
    int penaltyPoints = 0;
    bool bonusMode = false;
    bool isGameOver = false;
    bool touchDisabled = false;
    bool won = false;
    bool trainingMode = false;
    bool bonusTrainingMode = false;
    /// The campaign record's index in the router's list; none in free play.
    std::optional<size_t> level_vo;
    std::shared_ptr<overlays::GameOverOverlay> gameOverOverlay;
    std::shared_ptr<platform::gpu::Sprite> scaledUpGFX;
    ui::level::GuessItem* oldGuessItemClicked = nullptr;
    /// The depth-map loader of the 3D preview; only when the preview is switched on.
    std::unique_ptr<utils::Map3DLoader> mapLoader;
    int overlapX = 0;
    int overlapY = 0;
    /// The fun-fact key this level drew; empty when none.
    std::string currentFactIndex;

private:
    // Set-up and loading (Game.cpp).
    void readLevelState();
    void queueAssets();
    void onAdded();
    void startLevel();
    void parseSceneData();
    /// The cheat mode: every scene item that is a target pulses.
    void pulseTargets();
    void releaseAssets();

    // The overlays before play, the bonus announcement and the panel's overlays
    // (GameOverlays.cpp).
    void runIntro();
    void afterHelp();
    void afterStory();
    std::string storyText();
    /// Takes the next key of the shuffled fun-fact order, rebuilt from the story document
    /// when it has run out; empty when the document names none.
    std::string drawFunFact(const pugi::xml_document& stories);
    void openBonusAnnouncement();
    void openMoreHints(std::function<void(bool)> onClose, bool reload);
    void addOverlay(const std::shared_ptr<platform::gpu::DisplayObject>& overlay);
    void removeOverlayNamed(const std::string& name);
    /// The step, run only while the level lives and is not cleaned.
    std::function<void()> whileLevel(std::function<void()> step);

    // The 3D preview of a won level (GamePreview3D.cpp).
    bool showsPreview3D() const;
    void loadDepthMapLater();
    void openPreview3D();
    void startPreviewEffect();
    void closePreview3D();

    // Flow (GameFlow.cpp).
    void startGame();
    void onAllFound();
    void markLevelsPlayed();
    bool nextLevelLocked() const;
    void onTimeOut();
    void onWalkEnd();
    void showGameOver(bool won);
    void rateStars();
    void showResult();
    void onGameOver(bool won);
    void loadMainMenu();
    void leave(const char* event);
    void submitScore();
    vo::LevelVO* record() const;
    platform::runtime::LoopHandle later(double ms, std::function<void()> step);
    static bool insideHost();

    // Taps, finds, misses and hints (GameTaps.cpp).
    void onBackgroundTap(platform::gpu::Point stagePoint);
    bool resolveTap(platform::gpu::Point stagePoint);
    void onItemSelected(ui::level::SceneItem& clickedItem);
    void onMiss(platform::gpu::Point stagePoint);
    void showHint();
    void highlight();
    void hintItem(ui::level::SceneItem& item);
    void closeScaledUpDisplay(bool slide);
    void buildScaledUpContent(ui::level::GuessItem& cell);
    void addPoints(int points, const ui::level::SceneItem& item);

    /// The fun-fact keys still to show; lives for the whole run, so no fact repeats before
    /// every one was shown.
    static inline std::vector<std::string> funFactOrder;

    int wid = 480;
    int hei = 800;
    bool levelsMapMode = false;
    bool foregroundFileExist = false;
    bool cleaned_ = false;
    bool loading_ = false;
    bool guessAnimationFinished_ = false;
    bool timeRanOut_ = false;
    /// Every target is found (or the walk is over) and no bonus screen is up: taps count
    /// for nothing.
    bool allFound_ = false;
    LocalStorage* storage = nullptr;
    std::shared_ptr<platform::gpu::Quad> backdrop;
    std::shared_ptr<platform::gpu::Sprite> gameBG;
    std::shared_ptr<platform::gpu::Sprite> gamePanelGFX;
    std::shared_ptr<ui::ProgressBar> progressBar;
    std::shared_ptr<platform::gpu::Image> loading_txt;
    std::shared_ptr<platform::gesture::TapRecogniser> bgTap;
    std::unique_ptr<ui::effects::ParticleAnim> particles;
    std::unique_ptr<ui::effects::HintParticleAnim> hintparticles;
    std::unique_ptr<ui::effects::PenaltyPoint> penalty;
    std::unique_ptr<platform::gpu::ClockGroup> anims_;
    platform::runtime::LoopHandle buildCall_;
    platform::runtime::LoopHandle timeOutID;
    platform::runtime::LoopHandle finishCall_;
    platform::runtime::LoopHandle removeAdCall_;
    platform::runtime::LoopHandle mapLoadCall_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::events::ListenerHandle tapListener_;
    platform::events::ScopedListeners appListeners_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::screens
