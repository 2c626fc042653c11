/*
 * Shows an amount beside a spinning coin and changes it in three ways: at once, by a timed
 * count-up, or by coins flying to another counter. All changes go through setAmount, so amount_
 * and the label stay in step. A count-up runs from showCoinsRewardAnim through onTick and can be
 * cut short by finishCountUp, which books the rest in one go. A transfer takes value from this
 * counter at each launch and gives it to the target through receiveCoin. Leaving the display list
 * ends a running count-up and the pulse.
 */
#include "game/hidden_objects/ui/coins/CoinCounter.h"

#include <algorithm>

#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/coins/FlyingCoin.h"
#include "platform/gpu/anim/AnimationClock.h"

namespace hidden_objects::ui::coins {

using platform::gpu::Point;

namespace {

constexpr double kLabelX = 58;
constexpr double kLabelY = 1;
constexpr double kPulse = 1.2;
constexpr double kPulseSeconds = 0.1;
constexpr double kIntervalFactor = 0.95;
constexpr double kMinIntervalMs = 50;
// Launches of a transfer: the first gap, the part of each step that does not shrink, and
// how the gap shrinks.
constexpr double kFirstGap = 0.2;
constexpr double kStepExtra = 0.1;
constexpr double kGapFactor = 0.95;

}  // namespace

CoinCounter::CoinCounter(int32_t amount, std::optional<std::string> description, bool isYellow)
    : description_txt(std::move(description)) {
    _spinningCoin = std::make_shared<SpinningCoin>(SpinningCoin::MODE_INTERMITTENT, true);
    _spinningCoin->setWidth(COIN_SIZE);
    _spinningCoin->setHeight(COIN_SIZE);
    // Read after the size is set, this is the scale at which the coin has its normal size. The
    // pulse returns to it, and flying coins start from it.
    _coinScale = _spinningCoin->scaleX();
    _spinningCoin->setX(COIN_SIZE / 2 + _margin);
    _spinningCoin->setY(COIN_SIZE / 2 + _margin);
    addChild(_spinningCoin);
    _label = std::make_unique<ShadowTextField>(*this, LABEL_WIDTH, kLabelX, kLabelY,
                                               std::to_string(std::max(0, amount)), LABEL_SIZE,
                                               isYellow);
    amount_ = std::max(0, amount);
    // The event can also arrive from a child that is removed, so the target is compared to react
    // just to the counter's own removal.
    removed_ = addEventListener(REMOVED, [this](platform::events::Event& e) {
        if (e.target() == this)
            cleanUp();
    });
}

CoinCounter::~CoinCounter() {
    stopPulse();
}

Point CoinCounter::targetPoint() const {
    return localToGlobal({_spinningCoin->x(), _spinningCoin->y()});
}

// The value is taken as it is; the methods that add or subtract do the limiting to 0 themselves.
// When this is called during a count-up, the remaining ticks add to the new value.
void CoinCounter::setAmount(int32_t value) {
    amount_ = value;
    _label->setText(std::to_string(value));
}

void CoinCounter::receiveCoin(int32_t value, bool silent) {
    setAmount(std::max(0, amount_ + value));
    // A pulse still running is ended first, or its tween would go on changing the scale set on the
    // next line.
    stopPulse();
    _spinningCoin->setScale(kPulse * _coinScale);
    if (auto* c = SpinningCoin::clock())
        c->tween(_spinningCoin, kPulseSeconds, platform::gpu::Easing::LINEAR,
                 {{"scaleX", _coinScale}, {"scaleY", _coinScale}});
    if (!silent)
        SoundManager::getInstance().playSFX("cling");
}

// The value carries its sign: removing 5 coins is removeCoin(-5). From a balance of 3 that gives
// 0, not -2.
void CoinCounter::removeCoin(int32_t value) {
    setAmount(std::max(0, amount_ + value));
}

// Larger amounts take larger steps and start with a shorter interval in milliseconds. For 137 the
// step is 2, the first interval 180, and the plan has 68 ticks with a remainder of 1.
CoinCounter::CountUp CoinCounter::countUpFor(int32_t amount, double& firstInterval) {
    int32_t step = 10;
    firstInterval = 100;
    if (amount <= 50) {
        step = 1;
        firstInterval = 250;
    } else if (amount <= 150) {
        step = 2;
        firstInterval = 180;
    } else if (amount <= 350) {
        step = 5;
        firstInterval = 120;
    }
    const int32_t ticks = amount / step;
    return {step, ticks, amount - ticks * step};
}

void CoinCounter::showCoinsRewardAnim(int32_t reward, std::function<void()> onAnimationFinished,
                                      std::weak_ptr<CoinCounter> from) {
    // Each caller expects the label to rise by what it passed: a running count-up lands in
    // full before the new one starts.
    finishCountUp();
    double interval = 0;
    CountUp plan = countUpFor(reward, interval);
    // Zero and negative rewards give no ticks: the label stays as it is and the callback runs at
    // once, without a timer.
    if (plan.ticks <= 0) {
        if (onAnimationFinished)
            onAnimationFinished();
        return;
    }
    videoCoinsReward = reward;
    onCoinsRewardAnimationFinished = std::move(onAnimationFinished);
    removeFromCounter = std::move(from);
    countUp_ = plan;
    counted_ = 0;
    animTimer = std::make_unique<platform::runtime::Timer>(interval, plan.ticks);
    tickHandle_ =
        animTimer->addEventListener(platform::runtime::Timer::TIMER, [this](auto&) { onTick(); });
    animTimer->start();
}

void CoinCounter::onTick() {
    // The last tick also carries the remainder. For 137, 67 ticks add 2 each, which makes 134, and
    // the last adds 3.
    const bool last = ++counted_ >= countUp_.ticks;
    const int32_t add = countUp_.step + (last ? countUp_.remainder : 0);
    receiveCoin(add);
    // The paying counter, if it still exists, goes down by the same amount on the same tick.
    if (auto from = removeFromCounter.lock())
        from->removeCoin(-add);
    if (!last) {
        // Each gap is 95 percent of the one before, so the count speeds up: 250, 237.5, about
        // 225.6, and so on down to 50 at the least.
        animTimer->setDelay(std::max(kMinIntervalMs, animTimer->delay() * kIntervalFactor));
        return;
    }
    tickHandle_.remove();
    // The timer is inside its own dispatch: it is kept until the next count-up or the end.
    spentTimer_ = std::move(animTimer);
    removeFromCounter.reset();
    // The callback is moved to a local and called last, so it can start another count-up, and
    // store a new callback, without disturbing the one being run.
    if (auto done = std::move(onCoinsRewardAnimationFinished))
        done();
}

// An empty animTimer means that no count-up is running, and there is nothing to do.
void CoinCounter::finishCountUp() {
    if (!animTimer)
        return;
    animTimer->stop();
    tickHandle_.remove();
    animTimer.reset();
    // This is what the ticks not yet run would have added. For 137 stopped after 10 ticks it is
    // (68 - 10) * 2 + 1 = 117, which with the 20 already counted makes the whole reward.
    const int32_t left = (countUp_.ticks - counted_) * countUp_.step + countUp_.remainder;
    setAmount(std::max(0, amount_ + left));
    if (auto from = removeFromCounter.lock())
        from->removeCoin(-left);
    removeFromCounter.reset();
    if (auto done = std::move(onCoinsRewardAnimationFinished))
        done();
}

// Gives the number of flying coins for a total. Up to 5 there is one for each coin; above that the
// first threshold exceeded decides, so 6 gives 2, 100 gives 7 and 101 gives 8.
int32_t CoinCounter::coinsFor(int32_t total) {
    if (total <= 5)
        return std::max(0, total);
    const std::pair<int32_t, int32_t> steps[] = {{100, 8}, {75, 7}, {50, 6}, {30, 5},
                                                 {20, 4},  {10, 3}, {5, 2}};
    for (auto [above, coins] : steps)
        if (total > above)
            return std::min(coins, total);
    return 2;
}

void CoinCounter::transferCoins(
    int32_t total, const std::shared_ptr<CoinCounter>& target, std::function<void()> callback,
    const std::shared_ptr<platform::gpu::DisplayObjectContainer>& container) {
    auto* c = SpinningCoin::clock();
    const int32_t k = coinsFor(total);
    // The first coin takes what the division leaves over, so that the values add up to the total.
    // For 103 there are 8 coins: v is 12 and the first carries 103 - 7 * 12 = 19.
    const int32_t v = k > 0 ? std::max(1, total / k) : 0;
    // Launches may run after these objects are gone, so they hold weak references and skip their
    // coin, without taking its value, if one has expired.
    std::weak_ptr<CoinCounter> self = std::static_pointer_cast<CoinCounter>(shared_from_this());
    std::weak_ptr<CoinCounter> weakTarget = target;
    std::weak_ptr<platform::gpu::DisplayObjectContainer> weakContainer = container;
    // Where the coins of this transfer go in the container, fixed by its first launch.
    auto index = std::make_shared<int>(-1);
    double t = 0;
    double gap = kFirstGap;
    for (int32_t i = 0; i < k; ++i) {
        const int32_t value = i == 0 ? total - (k - 1) * v : v;
        auto launch = [self, weakTarget, weakContainer, index, value] {
            auto from = self.lock();
            auto to = weakTarget.lock();
            auto into = weakContainer.lock();
            if (!from || !to || !into)
                return;
            // The value leaves this counter at the launch and reaches the target when the coin
            // reports back, so in between neither label includes it.
            from->removeCoin(-value);
            auto coin = std::make_shared<FlyingCoin>(to->targetPoint(), [weakTarget](int32_t v) {
                if (auto t = weakTarget.lock())
                    t->receiveCoin(v);
            });
            coin->coinValue = -value;
            coin->setScale(from->_coinScale * from->scaleX());
            Point start = from->targetPoint();
            coin->setX(start.x);
            coin->setY(start.y);
            if (*index < 0)
                *index = into->numChildren();
            // The remembered index may lie beyond the end if children have left the container
            // since the first launch, so it is limited to the current count.
            into->addChildAt(coin, std::min(*index, into->numChildren()));
            coin->begin();
        };
        // The first coin starts within this call, so its value is already gone from the label when
        // transferCoins returns.
        if (t == 0)
            launch();
        else if (c)
            c->delayedCall(launch, t);
        // Each step is the shrinking gap plus a fixed 0.1, which puts the launches at 0, 0.3, 0.59
        // and about 0.87 seconds. The step after the last coin counts too, and delays the
        // callback.
        t += gap + kStepExtra;
        gap *= kGapFactor;
    }
    // The callback is the caller's: it runs whatever became of the counters meanwhile.
    if (!callback)
        return;
    if (c)
        c->delayedCall(std::move(callback), t + TRANSFER_SETTLE);
    else
        callback();
}

// The listener goes first, and then a running count-up is booked in full, so its amount and its
// callback are not lost when the counter leaves the display list.
void CoinCounter::cleanUp() {
    removed_.remove();
    finishCountUp();
    stopPulse();
}

void CoinCounter::stopPulse() {
    if (auto* c = SpinningCoin::clock())
        c->removeTweens(_spinningCoin);
}

}  // namespace hidden_objects::ui::coins
