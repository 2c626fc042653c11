#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/overlays/Overlay.h"
#include "platform/events/ListenerHandle.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::ui::buttons {
class MenuButton;
}
namespace hidden_objects::vo {
class LevelVO;
}

namespace hidden_objects::overlays {

/// The result at the end of every level: it records the score (campaign record or free-play
/// best), pays the level's coins, offers the triple-coins video, and hands the player's
/// choice back through two callbacks. The record and the payment land in one write, once.
class GameOverOverlay : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.GameOverOverlay";
    static constexpr double COUNT_UP_DELAY_MS = 250;

    GameOverOverlay(std::function<void(bool)> callback, std::function<void()> onMainMenu,
                    int32_t score, bool won = false, int32_t currentLevel = 0);
    ~GameOverOverlay() override;
    std::string className() const override { return CLASS_NAME; }

    /// Asks for the host's advert box at the top of the panel.
    void showAdd();
    /// Sets the total counter to the saved balance.
    void updateCoinsCount();

    int32_t score;
    bool won;
    bool trainingMode = false;
    int32_t currentLevel;
    bool lastLevel = false;
    bool isRewardedVideoAvailable = false;
    bool isHighScore = false;
    std::shared_ptr<ui::coins::CoinCounter> totalCoinsCounter;
    int32_t tokensEarned = 0;
    std::vector<std::shared_ptr<ui::buttons::MenuButton>> menuBtns_arr;
    std::shared_ptr<ui::coins::CoinCounter> wonCoinsCounter;
    int32_t highScore = 0;
    bool isBonusLevel = false;
    std::shared_ptr<ui::buttons::MenuButton> tripleScoreButton;

protected:
    void createContent() override;
    void cleanUp() override;

private:
    void recordResult();
    void addTitle();
    void addScoreLine();
    void addCoinRows();
    void addButtons();
    std::shared_ptr<ui::buttons::MenuButton> addButton(const std::string& name,
                                                       const std::string& label,
                                                       std::function<void()> onPress,
                                                       bool coinIcon = false);
    void useHostServices();
    void payCoins();
    void closeAnd(std::function<void()> then);
    void onNextLevel();
    void onUnlockClosed();
    void playRewardVideo();
    void rewardTripleEarnings();
    vo::LevelVO* record() const;
    bool coinsOn() const;

    std::function<void(bool)> callback;
    std::function<void()> onMainMenu;
    int32_t balanceBefore = 0;
    bool paid_ = false;
    bool closing_ = false;
    platform::runtime::LoopHandle countUpCall_;
    platform::runtime::LoopHandle afterUnlockCall_;
    // Held while the result shows; a late video reward finds it gone after the close.
    std::shared_ptr<int> resultShown_ = std::make_shared<int>(0);
    platform::events::ScopedListeners rootListeners_;
};

}  // namespace hidden_objects::overlays
