#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/ui/level/GuessItem.h"
#include "game/hidden_objects/ui/level/SceneItem.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Timer.h"

namespace hidden_objects {
class LocalStorage;
}

namespace hidden_objects::ui {
class PictureAtlas;
class ProgressBar;
class ShadowTextField;
}  // namespace hidden_objects::ui
namespace hidden_objects::ui::buttons {
class IconButton;
}

namespace hidden_objects::ui::level {

class HintButton;

/// The bottom panel of a level: it chooses the targets among the scene items and shows them
/// as a row of cells, with the score, the hint counter, the level number, the hint and
/// settings buttons and, in timed levels, the countdown bar. It runs the targets' pop-in,
/// re-centres the row after each find, counts hints, walks the training items one at a
/// time, and runs the countdown and the bonus round. It draws into a container the level
/// gives it and is not a display object itself.
class GamePanel {
public:
    static constexpr unsigned TRAINING_MODE_HINT_INTERVAL = 7000;
    static constexpr unsigned BONUS_TRAINING_MODE_HINT_INTERVAL = 2000;

    using Callback = std::function<void()>;

    /// gfx must already be on the level screen; the panel draws into it at once.
    GamePanel(std::shared_ptr<platform::gpu::Sprite> gfx, platform::gpu::Rectangle ui_rect,
              int itemsPerRow, std::string gameMode, int wid, int hei, Callback onShowHint,
              Callback onShowMenu, Callback onTimeOut, Callback onShowGoodJob);
    ~GamePanel();
    GamePanel(const GamePanel&) = delete;
    GamePanel& operator=(const GamePanel&) = delete;

    /// Chooses and shows the targets among every scene item of the level, or starts the
    /// training walk.
    void addGuessItems(const std::vector<std::shared_ptr<SceneItem>>& allItems);
    /// The targets' pop-in; calls onGuessAnimationFinished at its end.
    void animateGuessItems();
    /// Re-arms the hint button's sparkle: after delaySeconds, then every 12 s.
    void itemFound(double delaySeconds = 10);
    /// Whether the scene item is a current target.
    bool isCorrect(const SceneItem& sceneItem) const;
    /// Shows the next item of the training walk.
    void renderGuessItems();
    /// Restarts the training walk's automatic hints when they were cancelled.
    void onResume();
    int score() const;
    void setScore(int value);
    /// Cancels the panel's pending timers.
    void clean();

    /// The hint button's press.
    void onHintButton();
    /// The settings button's press.
    void onSettingsButton();
    /// The more-hints overlay closed; reload: it should open again.
    void onMoreHintsClosed(bool reload);

    // The countdown and the bonus round.
    void startTimerCountdow(double seconds);
    void stopTimerCountdown();
    void pauseCountDown();
    void resumeCountDown();
    void pauseForBonusRound();
    void startBonusRound();
    void onBonusItemFound(GuessItem& cell);

    int itemSize = 0;
    int itemsPerRow = 9;
    std::unique_ptr<platform::runtime::Timer> timeCounter;
    std::map<std::string, std::shared_ptr<GuessItem>> items2guess_dict;
    std::vector<std::shared_ptr<GuessItem>> items2guess_arr;
    std::vector<std::shared_ptr<GuessItem>> trainingItems_arr;
    std::shared_ptr<SceneItem> currentSceneItem;
    int bonusItemsPerScreen = 1;
    bool pausedToStartBonusRound = false;
    Callback onGuessAnimationFinished;
    bool timesUp = false;
    /// The level screen's enlarged view of a target: every cell's tap.
    std::function<void(GuessItem&)> toggleScaledUpDisplay;
    /// Opens the more-hints overlay with the panel's close handler and its reload flag;
    /// the level screen provides it.
    std::function<void(std::function<void(bool)> onClose, bool reload)> showMoreHints;

    // Read by tests and by the level screen.
    const std::vector<std::shared_ptr<SceneItem>>& candidates() const { return sceneItems_arr; }
    ProgressBar* progressBar() const { return progressBar_.get(); }
    HintButton* hintButton() const { return hintBtn.get(); }
    bool showsHintCounter() const { return _showHintCounter; }
    bool introAnimationInProgress() const { return introAnimationInProgress_; }
    bool bonusMode() const { return bonusMode_; }
    int bonusIDXOffset() const { return bonusIDXOffset_; }
    const std::string& hintsText() const;
    const std::string& levelText() const;
    platform::gpu::Sprite& container() const { return *gfx; }

private:
    void layout();
    void drawBands(int bandTop);
    void drawLabels(int bandTop);
    void makeAtlas();
    void redrawBackdrop();
    /// Adds a target cell to the panel's layer: words with the panel's own pictures, which
    /// share their texture, and pictures after them, which share the scene's.
    void addCell(const std::shared_ptr<GuessItem>& cell);
    std::shared_ptr<GuessItem> makeCell(const std::shared_ptr<SceneItem>& item,
                                        std::function<void()> onFound);
    std::string displayMode() const;
    void popStep(int step);
    void flashStep(int index);
    void relayout();
    void updateHints();
    void armAutoHint();
    void autoHint();
    void countdownTick();
    void timeOut();
    bool showBonusScreen();
    void timeOutOfPool();
    void removeCells(std::vector<std::shared_ptr<GuessItem>>& cells);
    platform::runtime::LoopHandle later(double ms, std::function<void()> fn);

    std::shared_ptr<platform::gpu::Sprite> gfx;
    platform::gpu::Rectangle ui_rect;
    int margins = 0;
    int columnSpace = 0;
    int offset = 0;
    int progBarY = 0;
    int progBarHei = 0;
    int w = 0;
    int xPos = 0;
    std::shared_ptr<ProgressBar> progressBar_;
    std::string gameMode;
    int wid;
    int hei;
    std::unique_ptr<ShadowTextField> score_txt;
    std::unique_ptr<ShadowTextField> hints_txt;
    std::unique_ptr<ShadowTextField> levels_txt;
    Callback onShowHint;
    Callback onShowMenu;
    Callback onTimeOut;
    double seconds2findAll = 0;
    double scale = 1;
    std::vector<std::string> gameModes_arr{"normal", "silhouette", "text"};
    std::string difficulty;
    bool useProgressBar = false;
    bool trainingMode = false;
    bool bonusTrainingMode = false;
    size_t currentItemIDX = 0;
    std::vector<std::shared_ptr<SceneItem>> sceneItems_arr;
    Callback onShowGoodJob;
    int bonusIDXOffset_ = 0;
    std::vector<std::shared_ptr<GuessItem>> bonusItems2guess_arr;
    /// The panel's run-time pictures (bands and labels, the bar, the buttons, the words).
    std::shared_ptr<PictureAtlas> atlas_;
    std::shared_ptr<platform::gpu::Sprite> staticGFX;
    std::shared_ptr<platform::gpu::Texture> backdropTexture_;
    std::shared_ptr<platform::gpu::Image> backdrop_;
    std::shared_ptr<HintButton> hintBtn;
    std::shared_ptr<buttons::IconButton> settingsBtn;
    platform::runtime::LoopHandle timeOutID;
    bool autoHintPending_ = false;
    platform::runtime::LoopHandle hintSparkletimeOutID;
    int minimumBonusRoundSeconds = 15;
    bool bonusMode_ = false;
    int speedUpCounter = 0;
    bool _showHintCounter = true;
    bool _showHintButton = true;
    LocalStorage* _storage = nullptr;
    bool unlimitedHints = false;
    bool showingHintAnimation = false;
    int introAnimSpeed = 100;
    int popItemAnimIDX = 0;
    int flashItemAnimIDX = 0;
    platform::runtime::LoopHandle popAnimTimeout;
    platform::runtime::LoopHandle flashAnimTimeout;
    bool introAnimationInProgress_ = true;
    std::vector<platform::runtime::LoopHandle> trainingPopIns;
    std::vector<std::unique_ptr<platform::runtime::Timer>> retiredTimers_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::ui::level
