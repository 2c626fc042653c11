/*
 * Checks the level countdown, from the draining bar and its alarms to the bonus round that follows
 * a finished row. Time is virtual, so cases step to just before and just after a moment to pin it
 * down. The bonus round needs startTimerCountdow, pauseForBonusRound and startBonusRound in that
 * order, which nineFoundWith takes care of. A level can end because time ran out or because the
 * bonus pool is used up; both raise timeOuts, and timesUp tells them apart.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "game/hidden_objects/ui/ProgressBar.h"

namespace hidden_objects::ui::level {
namespace {

struct CountdownTest : testing_support::PanelFixture {
    CountdownTest() { addItems(9, "normal", "Item"); }

    /// Finds every target of the row and starts the bonus round with `secondsLeft` to go.
    void nineFoundWith(double limit, double secondsLeft) {
        // With a limit of 240 and 100 seconds left the clock runs for 140 seconds before the
        // pause.
        panel->startTimerCountdow(limit);
        loop.runFor((limit - secondsLeft) * 1000);
        panel->pauseForBonusRound();
        panel->startBonusRound();
    }
    /// Finds the targets of the current bonus screen; returns how many there were.
    size_t findBonusScreen() {
        // Works on a copy, because finding the last cell makes the panel fill items2guess_arr with
        // the next screen while this loop is still running.
        auto cells = panel->items2guess_arr;
        for (auto& cell : cells) {
            cell->found();
            panel->onBonusItemFound(*cell);
        }
        return cells.size();
    }
    ProgressBar& bar() { return *panel->progressBar(); }
};

// A 240 second limit makes 2400 ticks of 100 ms. The orange alarm comes at 144 seconds, with 40%
// left, and the red one at 192, with 20% left. The steps stop shortly before and after each of
// these, and then at 239.9 and 240.1 seconds around the time-out.
TEST_F(CountdownTest, TheBarDrainsWithOrangeAndRedAlarmsAndTimesOutOnce) {
    auto& p = panelWith();
    p.startTimerCountdow(240);
    EXPECT_EQ(p.timeCounter->repeatCount(), 2400);
    EXPECT_EQ(bar().ratio(), 1);
    runSeconds(143.9);
    EXPECT_FALSE(bar().orangeAlertStarted());
    runSeconds(0.2);
    EXPECT_TRUE(bar().orangeAlertStarted());
    EXPECT_EQ(bar().bar().color(), ProgressBar::ORANGE);
    runSeconds(47.8);
    EXPECT_FALSE(bar().redAlertStarted());
    runSeconds(0.3);
    EXPECT_TRUE(bar().redAlertStarted());
    runSeconds(47.7);
    EXPECT_EQ(timeOuts, 0);
    runSeconds(0.2);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_TRUE(p.timesUp);
    runSeconds(30);
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(CountdownTest, PausingKeepsTheCountAndBlocksThePanel) {
    auto& p = panelWith();
    p.startTimerCountdow(240);
    runSeconds(10);
    p.pauseCountDown();
    EXPECT_FALSE(panelGFX->touchable());
    const int count = p.timeCounter->currentCount();
    runSeconds(100);
    EXPECT_EQ(p.timeCounter->currentCount(), count);
    p.resumeCountDown();
    EXPECT_TRUE(panelGFX->touchable());
    runSeconds(1);
    // One second is ten ticks, so the count goes on from where it stopped and the 100 paused
    // seconds are lost to nobody.
    EXPECT_EQ(p.timeCounter->currentCount(), count + 10);
}

// Nine of the 29 items fill the row, which leaves 20 for the bonus round. The screens take 1, 2,
// 3, 4, 5 and 5 of them, exactly 20, and the tick gets 10 ms shorter with each, from 90 ms down to
// 40. After the sixth the timer is gone and the level has ended without running out of time.
TEST_F(CountdownTest, BonusScreensGrowAndTheLevelEndsWhenThePoolIsUsedUp) {
    addItems(20, "normal", "Pool");
    auto& p = panelWith();
    nineFoundWith(240, 100);
    std::vector<size_t> screens;
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(p.timeCounter->delay(), 100 - 10 * (i + 1));
        screens.push_back(findBonusScreen());
    }
    EXPECT_EQ(screens, (std::vector<size_t>{1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(p.timesUp);
    EXPECT_EQ(p.timeCounter, nullptr);
}

// The row uses up all nine candidates, so no bonus target is left and the level ends at once, with
// its end reported a single time.
TEST_F(CountdownTest, ExactlyNineCandidatesEndTheBonusRoundAsItStarts) {
    auto& p = panelWith();
    nineFoundWith(240, 100);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(p.timesUp);
    runSeconds(200);
    EXPECT_EQ(timeOuts, 1);
}

// Less than 15 seconds left brings 150 extra ticks, so 14.9 raises the repeat count to 2550 while
// exactly 15 leaves it at 2400. The bar empties much sooner than the remaining ticks suggest: with
// 100 seconds left there are 1000, yet it is empty at tick 173. Each case checks one tick earlier,
// here after 172 * 90 = 15480 ms, and then the tick itself.
TEST_F(CountdownTest, TheBonusBarEmptiesFasterAndGetsExtraTicksWhenTimeIsShort) {
    addItems(30, "normal", "Pool");
    struct Case {
        double secondsLeft;
        int extraTicks;
        int emptyAtTick;
    } cases[] = {{100, 0, 173}, {15, 0, 26}, {14.9, 150, 50}, {10, 150, 41}};
    for (const auto& c : cases) {
        panel.reset();
        timeOuts = 0;
        auto& p = panelWith();
        nineFoundWith(240, c.secondsLeft);
        ASSERT_NE(p.timeCounter, nullptr);
        EXPECT_EQ(p.timeCounter->repeatCount(), 2400 + c.extraTicks) << c.secondsLeft;
        // The first bonus screen's delay is 90 ms.
        loop.runFor(90.0 * (c.emptyAtTick - 1));
        EXPECT_EQ(timeOuts, 0) << c.secondsLeft;
        if (c.extraTicks > 0) {
            EXPECT_TRUE(bar().redAlertStarted());
        }
        loop.runFor(90);
        EXPECT_EQ(timeOuts, 1) << c.secondsLeft;
        EXPECT_TRUE(p.timesUp);
    }
}

TEST_F(CountdownTest, ThePauseBeforeTheBonusRoundStopsTheBar) {
    addItems(5, "normal", "Pool");
    auto& p = panelWith();
    p.startTimerCountdow(240);
    runSeconds(150);
    EXPECT_TRUE(bar().orangeAlertStarted());
    p.pauseForBonusRound();
    EXPECT_TRUE(p.pausedToStartBonusRound);
    EXPECT_TRUE(p.bonusMode());
    const double ratio = bar().ratio();
    runSeconds(30);
    EXPECT_EQ(bar().ratio(), ratio);
    p.startBonusRound();
    EXPECT_FALSE(p.pausedToStartBonusRound);
    EXPECT_EQ(p.bonusIDXOffset(), 10);
    ASSERT_EQ(p.items2guess_arr.size(), 1u);
    // A single cell is centred: half of the 480 wide stage minus half of the 46 wide cell.
    EXPECT_EQ(p.items2guess_arr[0]->x(), 240 - 23);
    EXPECT_TRUE(p.isCorrect(*p.items2guess_arr[0]->sceneItem));
    EXPECT_FALSE(p.isCorrect(*items[0]));
}

}  // namespace
}  // namespace hidden_objects::ui::level
