/*
 * Declares the level result overlay and the state it keeps between being added to the stage and
 * leaving it. The caller passes in the score and the outcome; most other values are filled in when
 * the overlay is added, so they hold only defaults before that. The private methods share nextY as
 * a layout cursor and use flags to keep one-time steps from running twice.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::ui::buttons {
// Declared only by name, because shared pointers to these classes don't need the full type here.
class MenuButton;
}
namespace hidden_objects::ui::coins {
class CoinCounter;
}
namespace hidden_objects::vo {
class LevelVO;
}

namespace hidden_objects::overlays {

/// The result at the end of every level: it records the score (campaign record or free-play
/// best), pays the level's coins, offers the triple-coins video, and hands the player's
/// choice back through two callbacks. The record and the payment land in one write, once.
class GameOverOverlay : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.GameOverOverlay";
    static constexpr double COUNT_UP_DELAY_MS = 250;

    // The first callback gets true to go on and false to try again; onMainMenu takes no value.
    // Nothing is recorded or paid until the overlay is added to a stage.
    GameOverOverlay(std::function<void(bool)> callback, std::function<void()> onMainMenu,
                    int32_t score, bool won = false, int32_t currentLevel = 0);
    ~GameOverOverlay() override;
    std::string className() const override { return CLASS_NAME; }

    /// Sets the total counter to the saved balance.
    void updateCoinsCount();

    int32_t score;
    bool won;
    // Copied from the root on adding; it changes the title only.
    bool trainingMode = false;
    int32_t currentLevel;
    bool lastLevel = false;
    bool isRewardedVideoAvailable = false;
    bool isHighScore = false;
    // Stays 0 while coins are off. The video's extra coins aren't added to it.
    int32_t tokensEarned = 0;
    int32_t highScore = 0;
    bool isBonusLevel = false;
    // Null until the rows are built, and for good if coins are off, so each use tests it first.
    std::shared_ptr<ui::coins::CoinCounter> totalCoinsCounter;
    std::shared_ptr<ui::coins::CoinCounter> wonCoinsCounter;
    std::vector<std::shared_ptr<ui::buttons::MenuButton>> menuBtns_arr;
    std::shared_ptr<ui::buttons::MenuButton> tripleScoreButton;

private:
    void onAdded();
    void onRemoved();
    void recordResult();
    void createContent();
    void addTitle(const std::string& text);
    void addScoreLine();
    void addCoinRows();
    void addButtons();
    std::shared_ptr<ui::buttons::MenuButton> addButton(const std::string& name,
                                                       const std::string& label,
                                                       std::function<void()> onPress,
                                                       bool coinIcon = false);
    void closeAnd(std::function<void()> then);
    void onNextLevel();
    void playRewardVideo();
    void rewardTripleEarnings();
    vo::LevelVO* record() const;
    bool coinsOn() const;

    std::function<void(bool)> callback;
    std::function<void()> onMainMenu;
    int32_t wid = 480;
    int32_t hei = 800;
    // The top edge of the next row; each row moves it down by its own height and a gap.
    int32_t nextY = 0;
    // The balance from before this level's coins were paid.
    int32_t balanceBefore = 0;
    bool built_ = false;
    bool paid_ = false;
    bool closing_ = false;
    // The root's back key handler, held here from onAdded() until onRemoved() gives it back.
    std::function<void()> previousBackHandler_;
    platform::runtime::LoopHandle countUpCall_;
    // Delayed calls and video callbacks hold this weakly; it expires with the overlay and so tells
    // them whether this may still be used.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::events::ScopedListeners listeners_;
    // Kept apart from listeners_ so that leaving the stage can drop the root's listeners alone.
    platform::events::ScopedListeners rootListeners_;
};

}  // namespace hidden_objects::overlays
