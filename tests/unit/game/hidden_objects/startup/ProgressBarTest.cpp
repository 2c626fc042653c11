/*
 * Checks the progress bar's ratio, default look and low-ratio alarms, first on bare bars and then
 * on one that sits on a running display. For the second group a fixture replaces the sound
 * manager's output with a recorder, which appends each started channel to a vector the fixture
 * owns, so a test can count the starts and see which were stopped. Time is virtual and moves when
 * a test runs the loop, which makes the alpha of the pulsing overlay predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/runtime/RunLoop.h"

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
    bar.setRatio(0.39);
    EXPECT_TRUE(bar.orangeAlertStarted());
    EXPECT_FALSE(bar.redAlertStarted());
    EXPECT_EQ(bar.bar().color(), ProgressBar::ORANGE);
    bar.setRatio(0.19);
    EXPECT_TRUE(bar.redAlertStarted());
    EXPECT_EQ(bar.bar().color(), ProgressBar::RED);
    bar.setRatio(0.5);
    EXPECT_TRUE(bar.redAlertStarted());

    ProgressBar jump(200, 20);
    jump.useAlarms();
    jump.setRatio(0.5);
    jump.setRatio(0.1);
    EXPECT_TRUE(jump.orangeAlertStarted());
    EXPECT_TRUE(jump.redAlertStarted());
    jump.resetForBonusRound();
    EXPECT_FALSE(jump.redAlertStarted());
    jump.setRatio(0.1);
    EXPECT_TRUE(jump.redAlertStarted());
}

/// Keeps every sound started, with whether it was stopped.
struct RecordedSound : SoundChannel {
    explicit RecordedSound(std::string id, int loops) : id(std::move(id)), loops(loops) {}
    double volume() const override { return 1; }
    void setVolume(double) override {}
    void stop() override { stopped = true; }
    std::string id;
    int loops;
    bool stopped = false;
};

// The recorder keeps a reference to the caller's vector, so that vector must outlive it. Each
// channel is shared between the vector and the caller of play(), which lets a test read its
// stopped flag even after the caller has let go of it.
struct SoundRecorder : SoundOutput {
    explicit SoundRecorder(std::vector<std::shared_ptr<RecordedSound>>& played) : played(played) {}
    std::shared_ptr<SoundChannel> play(const std::string& id, double, int loops) override {
        played.push_back(std::make_shared<RecordedSound>(id, loops));
        return played.back();
    }
    std::vector<std::shared_ptr<RecordedSound>>& played;
};

/// A countdown bar on the stage of a running display (its pulse is bound to it), with its
/// sounds recorded.
struct CountdownTest : ::testing::Test {
    // The display is started before the bar joins its stage. The ratio is set to 1 last, with the
    // alarms already on, so each test begins above both thresholds.
    CountdownTest() {
        display.start();
        SoundManager::getInstance().setOutput(std::make_unique<SoundRecorder>(played));
        bar = std::make_shared<ProgressBar>(200, 20, false, false, false);
        display.stage().addChild(bar);
        bar->useAlarms();
        bar->setRatio(1);
    }
    // The bar leaves the stage and is released while the display and the loop still exist. The
    // sound manager is reset here too, because its recorder refers to the played vector, which is
    // destroyed after this body.
    ~CountdownTest() override {
        display.stage().removeChildren();
        bar.reset();
        SoundManager::resetInstance();
    }
    // The overlay is found as the bar's last child, the one drawn on top; its alpha shows the
    // pulse.
    platform::gpu::DisplayObject& overlay() { return *bar->getChildAt(bar->numChildren() - 1); }

    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(0.0);
    platform::runtime::RunLoop loop{clock};
    platform::gpu::GpuRuntime display{[] { return std::make_shared<platform::gpu::Sprite>(); },
                                      {0, 0, 200, 100},
                                      200,
                                      100,
                                      std::make_unique<platform::gpu::NullRenderBackend>()};
    std::vector<std::shared_ptr<RecordedSound>> played;
    std::shared_ptr<ProgressBar> bar;
};

TEST_F(CountdownTest, TheTickTockStartsInTheRedAndStopsAndResumesOnlyThere) {
    // Neither stopping nor resuming may start a sound while the bar is at full ratio.
    bar->stopCountdown();
    bar->resumeCountdown();
    bar->setRatio(0.3);
    EXPECT_TRUE(played.empty()) << "no tick-tock before the red alert";
    bar->setRatio(0.1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->id, "tictac");
    EXPECT_EQ(played[0]->loops, 999);
    bar->stopCountdown();
    EXPECT_TRUE(played[0]->stopped);
    bar->resumeCountdown();
    // Resuming starts a second channel and does not revive the stopped one, hence two entries.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played[1]->stopped);
    bar->resetForBonusRound();
    EXPECT_TRUE(played[1]->stopped);
    bar->stopCountdown();
    bar->resumeCountdown();
    EXPECT_EQ(played.size(), 2u) << "after the reset the bar is no longer red";
}

TEST_F(CountdownTest, TheOrangePulseRunsUntilClearAlarmsWhichKeepsTheColourAndTheFlags) {
    bar->setRatio(0.3);
    loop.runFor(500);
    EXPECT_NEAR(overlay().alpha(), 0.2, 0.02) << "half way to 0.4 after half a second";
    // The total is now 1500 ms: the alpha reached 0.4 at 1000 ms and has come back for 500 ms, so
    // it is near 0.2 again.
    loop.runFor(1000);
    EXPECT_NEAR(overlay().alpha(), 0.2, 0.02) << "and half way back";
    bar->setRatio(0.1);
    bar->clearAlarms();
    // The alpha is read after clearAlarms(), and exact equality 700 ms later shows that no tween
    // still moves it.
    const double stoppedAt = overlay().alpha();
    loop.runFor(700);
    EXPECT_EQ(overlay().alpha(), stoppedAt);
    EXPECT_FALSE(overlay().visible());
    EXPECT_EQ(bar->bar().color(), ProgressBar::RED);
    EXPECT_TRUE(bar->orangeAlertStarted() && bar->redAlertStarted());
    EXPECT_FALSE(played.back()->stopped) << "the tick-tock is the countdown's, not the pulse's";
}

}  // namespace
}  // namespace hidden_objects::ui
