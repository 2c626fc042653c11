/*
 * Checks when the rating prompt may appear, using a virtual clock and temporary folders. Events,
 * days and launches each have a threshold, and all must be reached; creating a prompt counts as a
 * launch, and the counts carry over to the next prompt object, which stands for a new run.
 */
#include "platform/sys/RatingPrompt.h"

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

using namespace platform::sys;
using platform::runtime::Folders;
using platform::runtime::LogCapture;
using platform::runtime::RunLoop;
using platform::runtime::VirtualClock;

namespace {
// The clock counts milliseconds: 24 × 60 × 60 × 1000.
constexpr double kDay = 86400000.0;

struct RatingPromptFixture : ::testing::Test {
    fakes::TempFolder root;
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(0.0);
    RunLoop loop{clock};
    const RatingPromptTexts texts{"",         "Rate This Game", "Please rate it.",
                                  "Rate Now", "Not Now",        "Don't ask again"};

    // Fresh folders for each test, so what a prompt keeps between runs cannot come from another
    // test.
    void SetUp() override { Folders::configure(root / "app", root / "storage", root / "docs"); }
};
}  // namespace

TEST_F(RatingPromptFixture, ThePromptWaitsForTheCountedEvents) {
    // Three events are needed and one day must pass before a reminder; days and launches are 0 and
    // hold nothing back.
    RatingPrompt prompt(texts, {0, 3, 0, 1});
    LogCapture log;
    prompt.addEvent();
    prompt.addEvent();
    EXPECT_FALSE(prompt.conditionsMet());
    EXPECT_EQ(prompt.promptsShown(), 0);
    // The third event shows the prompt by itself, with no further call.
    prompt.addEvent();
    EXPECT_EQ(prompt.promptsShown(), 1);
    EXPECT_TRUE(log.contains("would ask for a rating: Rate This Game"));
    // After a prompt the next one waits the reminder days.
    prompt.addEvent();
    EXPECT_FALSE(prompt.conditionsMet());
    clock->advance(kDay);
    EXPECT_TRUE(prompt.conditionsMet());
}

TEST_F(RatingPromptFixture, DaysAndLaunchesAddUpAcrossRuns) {
    const RatingConditions conditions{2, 0, 3, 1};
    {
        RatingPrompt first(texts, conditions);
        EXPECT_FALSE(first.conditionsMet());
    }
    // The clock does not move again after this. The second run has its two days but only two of
    // three launches, so the third run differs in the launch count alone.
    clock->advance(2 * kDay);
    {
        RatingPrompt second(texts, conditions);
        EXPECT_EQ(second.launches(), 2);
        EXPECT_FALSE(second.conditionsMet());
    }
    RatingPrompt third(texts, conditions);
    EXPECT_EQ(third.launches(), 3);
    EXPECT_TRUE(third.conditionsMet());
}
