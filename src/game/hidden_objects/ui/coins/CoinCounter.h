#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/hidden_objects/ui/ShadowTextField.h"
#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/geom/Point.h"
#include "platform/runtime/Timer.h"

namespace hidden_objects::ui::coins {

/// The coin widget of every screen that shows coins: an intermittently spinning coin with a
/// number beside it. It counts rewards up tick by tick, receives and gives coins one by one,
/// and pays an amount to another counter with coins that fly across the screen. Laid out in
/// its own units; callers scale it as a whole.
class CoinCounter : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.coins.CoinCounter";
    static constexpr double COIN_SIZE = 48;
    static constexpr double LABEL_WIDTH = 150;
    static constexpr double LABEL_SIZE = 48;
    /// Seconds from the last launch of a transfer to its callback.
    static constexpr double TRANSFER_SETTLE = 1.5;

    explicit CoinCounter(int32_t amount, std::optional<std::string> description_txt = {},
                         bool isYellow = true);
    ~CoinCounter() override;
    std::string className() const override { return CLASS_NAME; }

    /// The coin's centre in stage coordinates, where flying coins aim.
    platform::gpu::Point targetPoint() const;
    int32_t amount() const { return amount_; }
    void setAmount(int32_t value);
    /// Adds value (never below 0), pulses the coin and plays "cling" unless silent.
    void receiveCoin(int32_t value, bool silent = false);
    /// Counts the label up by videoCoinsReward in timed ticks, each taking the same from
    /// removeFromCounter; then calls onAnimationFinished. A count-up still running is finished
    /// at once first, its callback included.
    void showCoinsRewardAnim(int32_t videoCoinsReward,
                             std::function<void()> onAnimationFinished = nullptr,
                             std::weak_ptr<CoinCounter> removeFromCounter = {});
    /// Adds value (callers pass a negative one), never below 0; no pulse, no sound.
    void removeCoin(int32_t value);
    /// Pays total from this counter to target with flying coins inserted into container,
    /// which must share the stage's space; callback runs once the last coin had time to land.
    void transferCoins(int32_t total, const std::shared_ptr<CoinCounter>& target,
                       std::function<void()> callback,
                       const std::shared_ptr<platform::gpu::DisplayObjectContainer>& container);
    /// Stops the count-up (calling its callback, so no caller waits for ever) and the coin's
    /// tweens; runs when the counter is removed from its parent.
    void cleanUp();

    /// True while a count-up runs (tests).
    bool countingUp() const { return animTimer != nullptr; }
    SpinningCoin& spinningCoin() { return *_spinningCoin; }
    ShadowTextField& label() { return *_label; }

    /// Coins a transfer of total sends.
    static int32_t coinsFor(int32_t total);
    /// Kept, not shown.
    std::optional<std::string> description_txt;

private:
    struct CountUp {
        int32_t step;
        int32_t ticks;
        int32_t remainder;
    };
    static CountUp countUpFor(int32_t amount, double& firstInterval);
    void onTick();
    /// Ends the running count-up: what is left lands at once and its callback runs.
    void finishCountUp();
    void stopPulse();

    std::shared_ptr<SpinningCoin> _spinningCoin;
    std::unique_ptr<ShadowTextField> _label;
    int32_t _margin = 10;
    std::unique_ptr<platform::runtime::Timer> animTimer;
    std::unique_ptr<platform::runtime::Timer> spentTimer_;
    platform::events::ListenerHandle tickHandle_;
    int32_t videoCoinsReward = 0;
    std::function<void()> onCoinsRewardAnimationFinished;
    std::weak_ptr<CoinCounter> removeFromCounter;
    double _coinScale = 1;
    int32_t amount_ = 0;
    CountUp countUp_{};
    int32_t counted_ = 0;
    platform::events::ListenerHandle removed_;
};

}  // namespace hidden_objects::ui::coins
