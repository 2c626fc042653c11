/*
 * Checks that the bar keeps its ratio between 0 and 1, draws itself with a margin and shading, and
 * starts its low-ratio alarms at the right moments.
 */
#include <gtest/gtest.h>

#include "hidden_objects/ui/ProgressBar.h"

namespace hidden_objects::ui {
namespace {

TEST(ProgressBar, ClampsTheRatio) {
    ProgressBar bar(200, 20);
    EXPECT_EQ(bar.ratio(), 0);
    bar.setRatio(-0.5);
    EXPECT_EQ(bar.ratio(), 0);
    bar.setRatio(1.7);
    EXPECT_EQ(bar.ratio(), 1);
}

TEST(ProgressBar, TheDefaultLookHasAMarginAndAShadedBar) {
    ProgressBar bar(200, 20);
    EXPECT_DOUBLE_EQ(bar.padding(), 4);
    EXPECT_EQ(bar.bar().vertexColor(0), 0xEEEEEEu);
    EXPECT_EQ(bar.bar().vertexColor(3), 0xAAAAAAu);
    EXPECT_DOUBLE_EQ(bar.bar().x(), 4);
}

TEST(ProgressBar, AlarmsStartOncePerDrop) {
    ProgressBar bar(200, 20);
    bar.useAlarms();
    bar.setRatio(0.41);
    // Orange starts between 0.41 and 0.39; red must still be off here and has started by 0.19.
    bar.setRatio(0.39);
    EXPECT_TRUE(bar.orangeAlertStarted());
    EXPECT_FALSE(bar.redAlertStarted());
    EXPECT_EQ(bar.bar().color(), ProgressBar::ORANGE);
    bar.setRatio(0.19);
    EXPECT_TRUE(bar.redAlertStarted());
    EXPECT_EQ(bar.bar().color(), ProgressBar::RED);
    // A started alert stays started when the ratio climbs again; resetForBonusRound clears it.
    bar.setRatio(0.5);
    EXPECT_TRUE(bar.redAlertStarted());

    ProgressBar jump(200, 20);
    jump.useAlarms();
    jump.setRatio(0.5);
    // A single step from 0.5 to 0.1 passes both thresholds and must start both alerts.
    jump.setRatio(0.1);
    EXPECT_TRUE(jump.orangeAlertStarted());
    EXPECT_TRUE(jump.redAlertStarted());
    jump.resetForBonusRound();
    EXPECT_FALSE(jump.redAlertStarted());
    jump.setRatio(0.1);
    EXPECT_TRUE(jump.redAlertStarted());
}

}  // namespace
}  // namespace hidden_objects::ui
