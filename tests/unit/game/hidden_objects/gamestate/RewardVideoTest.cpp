/*
 * Checks that a rewarded video request ends in at most one callback, whatever the host sends and
 * in whatever order. A case starts a request through play or showSurvey, answers it with hostSays,
 * and moves the virtual clock with loop.runFor, because some rewards are paid after a delay. The
 * root holds one pending request at a time, and the first outcome settles it, so later messages
 * find nothing to pay.
 */
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "game/dazavirov/events/QMGameEvent.h"

namespace hidden_objects {
namespace {

using dazavirov::events::QMGameEvent;
using testing_support::GameStateFixture;

/// A hosted root with counters for the two callbacks of each request.
struct RewardVideoTest : GameStateFixture {
    void SetUp() override {
        connectHost();
        makeRoot();
        // Making the root already registered the coin callback with the host, and that call must
        // not count as a video request.
        hostCalls.clear();
    }
    void play(const char* type) {
        root->playRewardVideo(
            type, [this] { ++successes; }, [this] { ++fails; });
    }
    int successes = 0;
    int fails = 0;
};

// The extra hint is stored as soon as the completion arrives, while the success callback waits for
// the delay of its type. For hints nothing may have run at 2499 ms. The 3000 ms at the end cover
// the longest delay, and the repeated completion must add neither a second callback nor a second
// hint.
TEST_F(RewardVideoTest, ACompletionPaysOnceAfterTheDelayOfItsType) {
    struct Case {
        const char* type;
        double delayMs;
        int extraHints;
    };
    const Case cases[] = {
        {Root::VIDEO_TYPE_COINS, 0, 0},   {Root::VIDEO_TYPE_SURVEY, 0, 0},
        {Root::VIDEO_TYPE_LEVEL, 500, 0}, {Root::VIDEO_TYPE_HINTS, 2500, 1},
        {"anything else", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        successes = fails = 0;
        root->show3rdPartyAd = true;
        const int hints = storage().hintsLeft();
        if (std::string(c.type) == Root::VIDEO_TYPE_SURVEY)
            root->showSurvey([this] { ++successes; }, [this] { ++fails; });
        else
            play(c.type);
        hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
        EXPECT_FALSE(root->show3rdPartyAd);
        EXPECT_EQ(storage().hintsLeft(), hints + c.extraHints);
        if (c.delayMs > 0) {
            loop.runFor(c.delayMs - 1);
            EXPECT_EQ(successes, 0);
        }
        // The host may follow a completion with a dismissal, or repeat itself.
        hostSays(QMGameEvent::REWARD_VIDEO_DISMISSED);
        hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
        loop.runFor(3000);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(fails, 0);
        EXPECT_EQ(storage().hintsLeft(), hints + c.extraHints);
    }
}

// The caption appears 500 ms after the completion, invisible and at y 400, half of the 800 high
// stage. At 2500 ms it is nearly opaque and the success callback has run, and by 3600 ms it has
// faded out and left the root.
TEST_F(RewardVideoTest, TheHintCaptionFadesInThenOutAndLeaves) {
    auto caption = [this] { return root->getChildByName("videoCoinRewardGFX"); };
    play(Root::VIDEO_TYPE_HINTS);
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    loop.runFor(499);
    EXPECT_EQ(caption(), nullptr);
    loop.runFor(1);
    ASSERT_NE(caption(), nullptr);
    EXPECT_EQ(caption()->alpha(), 0);
    EXPECT_EQ(caption()->y(), 400);
    loop.runFor(2000);
    EXPECT_EQ(successes, 1);
    ASSERT_NE(caption(), nullptr);
    EXPECT_NEAR(caption()->alpha(), 1, 0.05);
    loop.runFor(1100);
    EXPECT_EQ(caption(), nullptr);
}

TEST_F(RewardVideoTest, RequestsGoToTheHostByName) {
    play(Root::VIDEO_TYPE_LEVEL);
    root->showSurvey({}, {});
    // Counted before availability is asked, because those queries are recorded in hostCalls too.
    ASSERT_EQ(hostCalls.size(), 2u);
    EXPECT_EQ(hostCalls[0].name, "requestRewardedVideo");
    EXPECT_TRUE(hostCalls[0].args.empty());
    EXPECT_EQ(hostCalls[1].name, "requestRewardedVideoFiltered");
    ASSERT_EQ(hostCalls[1].args.size(), 2u);
    EXPECT_EQ(hostCalls[1].args[0].asText(), "standard");
    EXPECT_EQ(hostCalls[1].args[1].asText(), "secondNeutral");
    EXPECT_TRUE(root->isRewardVideoAvailable());
    // The fake host reads this flag at the time of the call, so the second query sees the change.
    hostHasVideo = false;
    EXPECT_FALSE(root->isRewardVideoAvailable());
}

// The first message settles the request and runs the fail callback. The three that follow include
// another fail and a completion, and neither counter may move again.
TEST_F(RewardVideoTest, AFailOrDismissalRunsTheFailCallbackOnceAndALateCompletionPaysNothing) {
    for (const char* outcome :
         {QMGameEvent::REWARD_VIDEO_FAIL, QMGameEvent::REWARD_VIDEO_DISMISSED}) {
        SCOPED_TRACE(outcome);
        successes = fails = 0;
        play(Root::VIDEO_TYPE_COINS);
        hostSays(outcome);
        hostSays(QMGameEvent::REWARD_VIDEO_FAIL);
        hostSays(QMGameEvent::REWARD_VIDEO_DISMISSED);
        hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
        loop.runFor(3000);
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(successes, 0);
    }
}

// Without a request, both messages must pass without effect. The second half starts a coin video
// over a pending hint video, and firstPaid goes up for either callback of the first request, so 0
// proves that it was dropped silently. The hint count stays the same because the completion
// belongs to the coin request.
TEST_F(RewardVideoTest, UnrequestedOrReplacedRequestsPayNothing) {
    const int hints = storage().hintsLeft();
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    hostSays(QMGameEvent::REWARD_VIDEO_FAIL);

    int firstPaid = 0;
    root->playRewardVideo(
        Root::VIDEO_TYPE_HINTS, [&] { ++firstPaid; }, [&] { ++firstPaid; });
    play(Root::VIDEO_TYPE_COINS);
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    loop.runFor(3000);
    EXPECT_EQ(firstPaid, 0);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(storage().hintsLeft(), hints);
}

// The level reward is due 500 ms after the completion, but the root is destroyed before that. The
// loop then runs past the due time, and a further completion arrives with no root to take it.
TEST_F(RewardVideoTest, AStepDueAfterTheRootWentRunsNothing) {
    play(Root::VIDEO_TYPE_LEVEL);
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    stage.removeChild(root.get());
    root.reset();
    loop.runFor(1000);
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    EXPECT_EQ(successes, 0);
}

using AloneRewardVideoTest = GameStateFixture;

TEST_F(AloneRewardVideoTest, AloneNoVideoIsOfferedOrAskedForAndNothingPays) {
    makeRoot();
    // A bridge and a facade exist, but the game was not started by a host.
    connectHost();
    // Without an engine nothing says that the game is hosted, so the root must stay silent even
    // though the facade would report a video.
    engine.reset();
    int paid = 0;
    EXPECT_FALSE(root->isRewardVideoAvailable());
    root->playRewardVideo(
        Root::VIDEO_TYPE_COINS, [&] { ++paid; }, [&] { ++paid; });
    root->showSurvey([&] { ++paid; }, [&] { ++paid; });
    hostSays(QMGameEvent::REWARD_VIDEO_COMPLETE);
    // Called directly to go round the bridge, as there is no pending request for it to pay.
    root->onRewardVideoSucess();
    loop.runFor(3000);
    EXPECT_TRUE(hostCalls.empty());
    EXPECT_EQ(paid, 0);
}

}  // namespace
}  // namespace hidden_objects
