/*
 * Follows coin counters as they count up a reward, take and give single coins, and send a total to
 * another counter as flying coins. Time is virtual, and most timing checks advance it 1 ms at a
 * time and note when a counter's number changes. A count-up adds in steps at shrinking gaps; a
 * transfer lowers the sender at each launch and changes the target when coins arrive. The callback
 * is the common thread: it must run once the work ends, even if the counters are removed or there
 * was nothing to do.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/hidden_objects/ui/coins/CoinCounter.h"
#include "game/hidden_objects/ui/coins/FlyingCoin.h"
#include "platform/gpu/display/Sprite.h"
#include "ui/UiFixture.h"

namespace hidden_objects::ui::coins {
namespace {

using testing_support::UiFixture;

struct CoinCounterTest : UiFixture {
    std::shared_ptr<CoinCounter> counter(int32_t amount) {
        auto c = std::make_shared<CoinCounter>(amount);
        stage().addChild(c);
        return c;
    }
    /// The virtual time of each change of the counter's number from now, in ms from now.
    std::vector<double> tickTimes(CoinCounter& c, double forMs) {
        std::vector<double> times;
        int32_t last = c.amount();
        // Steps of 1 ms date each change to the millisecond. Changes falling within the same step
        // would be counted as one.
        for (double t = 1; t <= forMs; ++t) {
            loop.runFor(1);
            if (c.amount() != last)
                times.push_back(t);
            last = c.amount();
        }
        return times;
    }
};

TEST_F(CoinCounterTest, ACountUpStepsByTheTableAndEndsExactlyOnItsAmount) {
    struct Case {
        int32_t amount;
        int32_t ticks;
        int32_t firstStep;
        int32_t lastStep;
        double firstMs;
    };
    // The amount picks the step and the first delay, and the last tick takes up the remainder. For
    // 75 that is 36 ticks of 2 and one of 3; for 351 it is 34 ticks of 10 and one of 11.
    const Case cases[] = {
        {50, 50, 1, 1, 250},    {75, 37, 2, 3, 180},  {150, 75, 2, 2, 180},
        {351, 35, 10, 11, 100}, {200, 40, 5, 5, 120},
    };
    for (const auto& k : cases) {
        auto c = counter(100);
        int finished = 0;
        c->showCoinsRewardAnim(k.amount, [&] { ++finished; });
        auto times = tickTimes(*c, 20000);
        EXPECT_EQ(int(times.size()), k.ticks) << k.amount;
        EXPECT_EQ(c->amount(), 100 + k.amount) << k.amount;
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(c->countingUp());
        ASSERT_FALSE(times.empty());
        EXPECT_NEAR(times[0], k.firstMs, 1) << k.amount;
        c->removeFromParent(true);
    }
}

TEST_F(CoinCounterTest, ACountUpsGapsShrinkByFivePerCentDownToFiftyMilliseconds) {
    auto c = counter(0);
    c->showCoinsRewardAnim(50);
    auto times = tickTimes(*c, 10000);
    ASSERT_EQ(times.size(), 50u);
    // The gaps run 250, 237.5, 225.6 and so on, and reach the 50 ms floor at the 32nd. Each change
    // is seen on a whole millisecond, so a measured gap can be off by about 1.
    double gap = 250;
    for (size_t i = 1; i < times.size(); ++i) {
        gap = std::max(50.0, gap * 0.95);
        EXPECT_NEAR(times[i] - times[i - 1], gap, 1.01) << i;
    }
    EXPECT_EQ(c->amount(), 50);
}

TEST_F(CoinCounterTest, ACountUpTakesWhatItAddsFromTheGivingCounter) {
    auto giver = counter(30);
    auto c = counter(0);
    c->showCoinsRewardAnim(20, nullptr, giver);
    loop.runFor(5000);
    EXPECT_EQ(c->amount(), 20);
    EXPECT_EQ(giver->amount(), 10);
}

TEST_F(CoinCounterTest, ACountUpOfNothingOnlyCallsItsCallback) {
    auto c = counter(5);
    int finished = 0;
    c->showCoinsRewardAnim(0, [&] { ++finished; });
    // A negative amount counts as nothing: the number stays at 5. Both callbacks run inside the
    // calls, as the loop is never advanced here.
    c->showCoinsRewardAnim(-3, [&] { ++finished; });
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(c->countingUp());
    EXPECT_EQ(c->amount(), 5);
}

TEST_F(CoinCounterTest, ASecondCountUpFinishesTheFirstAtOnceThenCountsItsOwn) {
    auto c = counter(0);
    std::vector<std::string> done;
    c->showCoinsRewardAnim(40, [&] { done.push_back("first"); });
    loop.runFor(1000);
    ASSERT_LT(c->amount(), 40);
    // Starting a new count settles the old one within this call: its remaining coins are added,
    // then its callback runs. The second count therefore starts from 40 and ends on 50.
    c->showCoinsRewardAnim(10, [&] { done.push_back("second"); });
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_EQ(c->amount(), 40) << "the first landed in full";
    loop.runFor(5000);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(c->amount(), 50);
}

TEST_F(CoinCounterTest, ACounterRemovedMidCountStopsCountingButStillCallsBack) {
    auto c = counter(0);
    int finished = 0;
    c->showCoinsRewardAnim(30, [&] { ++finished; });
    loop.runFor(600);
    // Leaving the stage ends the count and calls back at once, with no advance of the loop. The
    // later wait shows that no tick and no second callback follows.
    c->removeFromParent();
    EXPECT_FALSE(c->countingUp());
    EXPECT_EQ(finished, 1) << "its caller is not left waiting";
    const int32_t shown = c->amount();
    loop.runFor(5000);
    EXPECT_EQ(c->amount(), shown);
    EXPECT_EQ(finished, 1);
}

TEST_F(CoinCounterTest, ReceivingAndGivingNeverGoBelowZero) {
    auto c = counter(3);
    // 3 - 5 is held at 0. Had it been kept as -2, receiving 4 further down would show 2 and not 4.
    c->receiveCoin(-5, true);
    EXPECT_EQ(c->amount(), 0);
    c->removeCoin(-1);
    EXPECT_EQ(c->amount(), 0);
    c->receiveCoin(4);
    EXPECT_EQ(c->amount(), 4);
    EXPECT_EQ(c->label().text(), "4");
}

// Adds the layer the coins fly in. Each test puts it on the stage itself before it starts a
// transfer.
struct TransferTest : CoinCounterTest {
    std::shared_ptr<platform::gpu::Sprite> layer = std::make_shared<platform::gpu::Sprite>();
    // Lists the values of the coins now in flight in child order, lowest first, and passes over
    // other children of the layer.
    std::vector<int32_t> flying() const {
        std::vector<int32_t> values;
        for (const auto& child : layer->children())
            if (auto* coin = dynamic_cast<FlyingCoin*>(child.get()))
                values.push_back(coin->coinValue);
        return values;
    }
};

TEST_F(TransferTest, ATransferSplitsItsTotalIntoCoins) {
    struct Case {
        int32_t total;
        std::vector<int32_t> coins;  // in launch order
    };
    // Up to 5, each coin is worth 1. Above that the total is divided evenly and the first coin
    // carries the remainder: 101 over 8 coins is 12 each with 5 left, so the first is worth 17.
    const Case cases[] = {
        {5, {1, 1, 1, 1, 1}},
        {6, {3, 3}},
        {7, {4, 3}},
        {101, {17, 12, 12, 12, 12, 12, 12, 12}},
        {1, {1}},
    };
    stage().addChild(layer);
    for (const auto& k : cases) {
        auto from = counter(500);
        auto to = counter(k.total);
        std::vector<int32_t> launched;
        int32_t last = 500;
        from->transferCoins(k.total, to, nullptr, layer);
        for (int ms = 0; ms < 4000; ++ms) {
            // The sender pays at launch, so each drop in its number is one coin's value. Checking
            // before the loop advances also catches a coin launched inside transferCoins.
            if (from->amount() != last)
                launched.push_back(last - from->amount());
            last = from->amount();
            loop.runFor(1);
        }
        EXPECT_EQ(launched, k.coins) << k.total;
        EXPECT_EQ(to->amount(), 0) << "the target showed what was still owed";
        EXPECT_TRUE(flying().empty());
        from->removeFromParent(true);
        to->removeFromParent(true);
    }
}

TEST_F(TransferTest, LaterCoinsOfATransferLieBelowTheCoinsAlreadyFlying) {
    auto cover = std::make_shared<platform::gpu::Sprite>();
    stage().addChild(layer);
    layer->addChild(cover);
    auto from = counter(100);
    auto to = counter(0);
    from->transferCoins(20, to, nullptr, layer);
    loop.runFor(350);
    ASSERT_EQ(flying().size(), 2u);
    // A new coin goes in just under the earlier coins but above whatever was there before: cover
    // stays at 0, the second coin is at 1 and the first at 2.
    EXPECT_EQ(layer->getChildIndex(cover.get()), 0);
    auto* first = dynamic_cast<FlyingCoin*>(layer->getChildAt(2));
    auto* second = dynamic_cast<FlyingCoin*>(layer->getChildAt(1));
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->time(), second->time()) << "the earlier coin is on top";
}

TEST_F(TransferTest, LaunchesComeAtShrinkingGapsAndTheCallbackAfterTheLast) {
    stage().addChild(layer);
    auto from = counter(200);
    auto to = counter(0);
    std::vector<double> launches;
    double callbackAt = -1;
    double now = 0;
    int32_t last = 200;
    from->transferCoins(
        101, to, [&] { callbackAt = now; }, layer);
    // The callback reads this counter by reference, so callbackAt receives the millisecond in
    // which it ran.
    for (; now < 4000; ++now) {
        if (from->amount() != last)
            launches.push_back(now);
        last = from->amount();
        loop.runFor(1);
    }
    // Each gap is 0.95 times the one before plus 5 ms: 300, 290, 280.5, 271.5 and so on.
    const double expected[] = {0, 300, 590, 870.5, 1142, 1404.9, 1659.6, 1906.7};
    ASSERT_EQ(launches.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(launches[i], expected[i], 20) << i;
    // The last launch at 1906.7 is followed by one more gap of about 239.6 and then 1500 ms, which
    // gives 3646.3.
    EXPECT_NEAR(callbackAt, 3646.3, 20);
    EXPECT_EQ(from->amount(), 99);
}

TEST_F(TransferTest, ATransferOfNothingLaunchesNothingButStillCallsBack) {
    stage().addChild(layer);
    auto from = counter(10);
    auto to = counter(0);
    bool called = false;
    from->transferCoins(
        0, to, [&] { called = true; }, layer);
    // With no coins to launch, only the closing delay of about 1500 ms remains, so the callback
    // has to fall between 1400 and 1600 ms.
    loop.runFor(1400);
    EXPECT_FALSE(called);
    EXPECT_TRUE(flying().empty());
    loop.runFor(200);
    EXPECT_TRUE(called);
}

TEST_F(TransferTest, TheCallbackRunsEvenWhenBothCountersWentAway) {
    stage().addChild(layer);
    auto from = counter(100);
    auto to = counter(0);
    bool called = false;
    from->transferCoins(
        30, to, [&] { called = true; }, layer);
    // Both counters are disposed and released before the loop advances at all, so the callback
    // cannot depend on either of them still existing.
    from->removeFromParent(true);
    to->removeFromParent(true);
    from.reset();
    to.reset();
    loop.runFor(5000);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace hidden_objects::ui::coins
