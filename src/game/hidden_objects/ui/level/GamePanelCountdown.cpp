// The countdown and the bonus round of the target panel.
#include <algorithm>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::ui::level {

using platform::runtime::Timer;
using utils::toInt32;

namespace {
constexpr double kTickMs = 100;
constexpr int kTicksPerSecond = 10;
// Each bonus tick takes an extra 1/500 of the bar on top of the elapsed share, so 50 such ticks
// cost another tenth.
constexpr double kSpeedUpShare = 500;
constexpr int kExtraBonusTicks = 150;
constexpr double kConfiguratorRatio = 0.6;
constexpr double kDelayStepMs = 10;
// The delay shrinks by a step per bonus screen; it stays at least one step.
constexpr double kShortestDelayMs = 10;
}  // namespace

// The length becomes a number of 100 ms ticks: 60 seconds give 600. Inside the configurator the
// bar is set to a fixed ratio and no timer is made, which is why the other countdown methods check
// timeCounter for null.
void GamePanel::startTimerCountdow(double seconds) {
    if (Root::inst && Root::inst->gameInsideConfigurator) {
        if (progressBar_)
            progressBar_->setRatio(kConfiguratorRatio);
        return;
    }
    seconds2findAll = seconds;
    stopTimerCountdown();
    timeCounter = std::make_unique<Timer>(kTickMs, toInt32(seconds * kTicksPerSecond));
    listeners_ += timeCounter->addEventListener(Timer::TIMER, [this](auto&) { countdownTick(); });
    listeners_ +=
        timeCounter->addEventListener(Timer::TIMER_COMPLETE, [this](auto&) { timeOut(); });
    timeCounter->start();
    if (progressBar_)
        progressBar_->setRatio(1);
}

// Moving the timer out leaves timeCounter null, and that null is what makes a later tick or
// time-out return at once.
void GamePanel::stopTimerCountdown() {
    if (!timeCounter)
        return;
    timeCounter->stop();
    // The timer goes after the handlers that may be running now have returned.
    retiredTimers_.push_back(std::move(timeCounter));
}

void GamePanel::countdownTick() {
    // A repeat count of zero would make the division below meaningless.
    if (!timeCounter || timeCounter->repeatCount() <= 0)
        return;
    const double f = double(timeCounter->currentCount()) / timeCounter->repeatCount();
    if (!bonusMode_) {
        if (progressBar_)
            progressBar_->setRatio(1 - f);
        return;
    }
    // With 600 ticks and a bonus round begun at tick 300, the bar empties after 137 more ticks
    // instead of 300, since 137/600 + 137/500 passes the remaining 0.5. The round therefore ends
    // here before the timer completes.
    ++speedUpCounter;
    const double r = 1 - (f + speedUpCounter / kSpeedUpShare);
    if (progressBar_)
        progressBar_->setRatio(r);
    if (r <= 0)
        timeOut();
}

// Both the last bonus tick and the timer's completion can lead here; the null check lets the first
// one through and stops the second. timesUp is set before the callback so that the callback can
// read it.
void GamePanel::timeOut() {
    if (!timeCounter)
        return;
    timesUp = true;
    stopTimerCountdown();
    clean();
    if (onTimeOut)
        onTimeOut();
}

void GamePanel::pauseCountDown() {
    if (timeCounter) {
        timeCounter->stop();
        if (progressBar_)
            progressBar_->stopCountdown();
    }
    // Touch is blocked even in a level without a timer.
    gfx->setTouchable(false);
}

void GamePanel::resumeCountDown() {
    if (timeCounter) {
        timeCounter->start();
        if (progressBar_)
            progressBar_->resumeCountdown();
    }
    gfx->setTouchable(true);
}

void GamePanel::pauseForBonusRound() {
    pauseCountDown();
    pausedToStartBonusRound = true;
    // Set while the timer is stopped, so the first tick after resuming already uses the faster
    // bonus rule.
    bonusMode_ = true;
    if (progressBar_)
        progressBar_->clearAlarms();
}

void GamePanel::startBonusRound() {
    bonusItemsPerScreen = 1;
    // The first itemsPerRow candidates are passed over; bonus screens draw from those after them.
    bonusIDXOffset_ = itemsPerRow;
    pausedToStartBonusRound = false;
    if (!showBonusScreen())
        return;
    if (timeCounter) {
        const int ticksLeft = timeCounter->repeatCount() - timeCounter->currentCount();
        // The division drops the fraction: 149 ticks count as 14 seconds and gain 150 ticks, while
        // 150 count as 15 and gain none.
        if (ticksLeft / kTicksPerSecond < minimumBonusRoundSeconds) {
            timeCounter->setRepeatCount(timeCounter->repeatCount() + kExtraBonusTicks);
            if (progressBar_)
                progressBar_->resetForBonusRound();
        }
    }
    resumeCountDown();
}

bool GamePanel::showBonusScreen() {
    for (auto& [name, cell] : items2guess_dict)
        cell->removeFromParent(true);
    items2guess_dict.clear();
    items2guess_arr.clear();
    bonusItems2guess_arr.clear();

    const size_t from = size_t(std::max(0, bonusIDXOffset_));
    const size_t end = std::min(sceneItems_arr.size(), from + size_t(bonusItemsPerScreen));
    // Items skipped for a missing texture still count as taken, so the next screen starts beyond
    // them.
    const size_t taken = end > from ? end - from : 0;
    std::vector<std::shared_ptr<GuessItem>> cells;
    for (size_t i = from; i < end; ++i) {
        const auto& item = sceneItems_arr[i];
        if (item->missingTexture)
            continue;
        auto cell = makeCell(item, nullptr);
        cells.push_back(cell);
        items2guess_arr.push_back(cell);
        bonusItems2guess_arr.push_back(cell);
        items2guess_dict[item->name] = cell;
    }
    // Cells are centred on equal divisions of the width: with wid 900, one cell sits at 450 and
    // two at 300 and 600.
    const int s = wid / (bonusItemsPerScreen + 1);
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setX(toInt32(s * int(i + 1) - itemSize / 2.0));
        cells[i]->setY(toInt32(ui_rect.y + offset));
        addCell(cells[i]);
    }
    if (cells.empty()) {
        timeOutOfPool();
        return false;
    }
    bonusIDXOffset_ += int(taken);
    ++bonusItemsPerScreen;
    // From 100 ms the delay falls to 90 on the first screen and reaches 10 on the ninth.
    if (timeCounter)
        timeCounter->setDelay(std::max(kShortestDelayMs, timeCounter->delay() - kDelayStepMs));
    return true;
}

// Ends the round when a screen has no cells. Unlike timeOut, it leaves timesUp as it was.
void GamePanel::timeOutOfPool() {
    stopTimerCountdown();
    clean();
    if (onTimeOut)
        onTimeOut();
}

// The cell is matched by address. The next screen appears once the last cell of this one is found,
// with the countdown still running.
void GamePanel::onBonusItemFound(GuessItem& cell) {
    std::erase_if(bonusItems2guess_arr, [&cell](const auto& c) { return c.get() == &cell; });
    if (bonusItems2guess_arr.empty())
        showBonusScreen();
}

}  // namespace hidden_objects::ui::level
