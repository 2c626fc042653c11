/*
 * Runs the coin animations on a virtual clock and checks when they start, stop and clean up after
 * themselves. A spinning coin joins the clock only while it turns on the stage, and an
 * intermittent one waits a random time between turns. A flying coin follows a curve from where it
 * stands when begin is called, hands its value to a callback on landing and removes itself. A
 * burst owns a ring of coins and leaves the stage once they have gone. Random values are fixed per
 * test wherever a wait is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/hidden_objects/ui/coins/CoinExplosion.h"
#include "game/hidden_objects/ui/coins/FlyingCoin.h"
#include "game/hidden_objects/ui/coins/SpinningCoin.h"
#include "ui/UiFixture.h"

namespace hidden_objects::ui::coins {
namespace {

using testing_support::UiFixture;

struct CoinAnimationsTest : UiFixture {};

TEST_F(CoinAnimationsTest, AnIntermittentCoinRestsThenSpinsWithinOneToFourSeconds) {
    // The two ends of the random range give the shortest and longest waits: 1 + 3 * 0 = 1 s and 1
    // + 3 * 0.999 = 3.997 s.
    for (double r : {0.0, 0.999}) {
        random(r);
        auto coin = std::make_shared<SpinningCoin>(SpinningCoin::MODE_INTERMITTENT);
        stage().addChild(coin);
        EXPECT_EQ(coin->currentFrame(), SpinningCoin::STATIC_FRAME);
        EXPECT_FALSE(coin->onClock());
        const double wait = 1 + 3 * r;
        // Stops 50 ms before the wait is over, and the next run ends 50 ms after it. For r = 0 the
        // spin must therefore begin between 950 and 1050 ms.
        loop.runFor(wait * 1000 - 50);
        EXPECT_FALSE(coin->onClock()) << r;
        loop.runFor(100);
        EXPECT_TRUE(coin->onClock()) << "spinning after " << wait << " s";
        EXPECT_NE(coin->currentFrame(), SpinningCoin::STATIC_FRAME);
        coin->removeFromParent(true);
    }
}

TEST_F(CoinAnimationsTest, AnIntermittentCoinStopsAtItsRestFrameOrTurnsAgain) {
    random(0.1);  // below the stop chance: it stops on coming round
    auto coin = std::make_shared<SpinningCoin>(SpinningCoin::MODE_INTERMITTENT);
    stage().addChild(coin);
    loop.runFor(1400);  // the wait is 1.3 s
    ASSERT_TRUE(coin->onClock());
    loop.runFor(1000);  // one turn at 35 frames a second is under a second
    EXPECT_FALSE(coin->onClock());
    EXPECT_EQ(coin->currentFrame(), SpinningCoin::STATIC_FRAME);
    // Having stopped, the coin has already booked its next spin. With random still at 0.1 that
    // wait is 1.3 s again, so it cannot be over at 2400 ms.
    EXPECT_TRUE(coin->spinPending());
    coin->removeFromParent(true);
}

TEST_F(CoinAnimationsTest, DisposingAWaitingCoinCancelsItsSpinAndLeavesTheClock) {
    // Taken before the coin exists, so an equal size at the end means the coin left no entry of
    // its own on the clock.
    const size_t before = clock().size();
    auto coin = std::make_shared<SpinningCoin>(SpinningCoin::MODE_INTERMITTENT);
    stage().addChild(coin);
    EXPECT_TRUE(coin->spinPending());
    coin->removeFromParent(true);
    EXPECT_FALSE(coin->spinPending());
    loop.runFor(100);
    EXPECT_EQ(clock().size(), before);
}

TEST_F(CoinAnimationsTest, AStaticOrSpinningCoinKeepsItsModeAndOnlySpinsOnTheStage) {
    auto coin = std::make_shared<SpinningCoin>(SpinningCoin::MODE_SPINNING);
    EXPECT_FALSE(coin->onClock()) << "not on the stage yet";
    stage().addChild(coin);
    EXPECT_TRUE(coin->onClock());
    // Removed without disposal, unlike the last line of this test, so the same coin can go back on
    // the stage and take up its spinning again.
    coin->removeFromParent();
    EXPECT_FALSE(coin->onClock()) << "off the stage the clock keeps nothing of it";
    stage().addChild(coin);
    EXPECT_TRUE(coin->onClock());
    // An unknown mode is stored as given and does not halt a coin that is already turning;
    // MODE_STATIC does, and puts it back on its rest frame.
    coin->setMode("no such mode");
    EXPECT_EQ(coin->mode(), "no such mode");
    EXPECT_TRUE(coin->onClock());
    coin->setMode(SpinningCoin::MODE_STATIC);
    EXPECT_FALSE(coin->onClock());
    EXPECT_EQ(coin->currentFrame(), SpinningCoin::STATIC_FRAME);
    coin->removeFromParent(true);
}

TEST_F(CoinAnimationsTest, WithoutCoinArtTheCoinShowsOneBlankFrameInEveryMode) {
    // The asset pointer is shared by the whole program. It is kept here and put back after the
    // loop, since later tests need the art.
    auto* assets = Root::assets;
    Root::assets = nullptr;
    for (const char* mode : {SpinningCoin::MODE_STATIC, SpinningCoin::MODE_SPINNING,
                             SpinningCoin::MODE_INTERMITTENT}) {
        auto coin = std::make_shared<SpinningCoin>(mode);
        stage().addChild(coin);
        EXPECT_EQ(coin->numFrames(), 1);
        EXPECT_EQ(coin->restFrame(), 0);
        // Longer than the longest intermittent wait of 4 s, so the third mode is also checked
        // after its spin would have begun.
        loop.runFor(4500);
        EXPECT_EQ(coin->currentFrame(), 0) << mode;
        coin->removeFromParent(true);
    }
    Root::assets = assets;
    // Asks for the frames again after the art returned: a blank frame remembered from the run
    // above would fail here.
    EXPECT_GE(SpinningCoin::frames().size(), 15u) << "the art is back";
}

struct Flight {
    platform::gpu::Point from, to;
};

TEST_F(CoinAnimationsTest, AFlyingCoinCurvesTowardsItsTargetAndLandsOnIt) {
    // One flight goes up and one goes down. Stage y grows downwards, so the first, from 600 to
    // 100, is the upward one.
    const Flight flights[] = {{{100, 600}, {300, 100}}, {{100, 100}, {300, 600}}};
    for (const auto& f : flights) {
        int32_t got = 0;
        int calls = 0;
        auto coin = std::make_shared<FlyingCoin>(f.to, [&](int32_t v) {
            got = v;
            ++calls;
        });
        coin->coinValue = 7;
        coin->setX(f.from.x);
        coin->setY(f.from.y);
        stage().addChild(coin);
        coin->begin();
        const bool up = f.to.y < f.from.y;
        const auto& arc = *coin->segment();
        // The inner control points shape the curve. Going up from y 600 to y 100, b must lie above
        // 600 and c below 100; going down, neither comparison may hold.
        EXPECT_EQ(arc.b.x, f.from.x + 50);
        EXPECT_EQ(up, arc.b.y < f.from.y) << "the first pull is towards the target's side";
        EXPECT_EQ(up, arc.c.y > f.to.y);
        EXPECT_GE(coin->flightSeconds(), 0.9);
        EXPECT_LE(coin->flightSeconds(), 1.0);
        // Looks 40 ms before the landing and then 40 ms after it, so a callback that comes early,
        // late or twice is caught.
        loop.runFor(coin->flightSeconds() * 1000 - 40);
        EXPECT_EQ(calls, 0);
        EXPECT_LT(coin->time(), 1);
        loop.runFor(80);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, 7);
        EXPECT_EQ(coin->x(), f.to.x);
        EXPECT_EQ(coin->y(), f.to.y);
        // 10 rad, kept within a half-turn either way.
        EXPECT_NEAR(coin->rotation(), 10 - 4 * M_PI, 1e-9);
        EXPECT_EQ(coin->parent(), nullptr) << "it removed itself";
    }
}

TEST_F(CoinAnimationsTest, AFlyingCoinDisposedBeforeItLandsCallsNothing) {
    int calls = 0;
    auto coin = std::make_shared<FlyingCoin>(platform::gpu::Point{0, 0}, [&](int32_t) { ++calls; });
    stage().addChild(coin);
    coin->begin();
    loop.runFor(300);
    coin->removeFromParent(true);
    // Gives up the test's own reference as well. The 300 ms flown are under the 0.9 s minimum
    // flight, so the landing time still lies ahead.
    coin.reset();
    loop.runFor(1000);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoinAnimationsTest, ABurstSpreadsItsCoinsEvenlyAndRemovesItselfAfterTheLastHasGone) {
    auto burst = std::make_shared<CoinExplosion>(200, 300, 10, 1.0);
    EXPECT_FALSE(burst->touchable());
    ASSERT_EQ(burst->coins().size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // Coin i should leave at i * 36 degrees. atan2 answers within a half-turn either way, so
        // coin 7 reads -108 instead of 252; remainder removes the full turn between the two.
        const double angle = std::atan2(burst->speeds()[i].y, burst->speeds()[i].x);
        const double expected = i * 2 * M_PI / 10;
        EXPECT_NEAR(std::remainder(angle - expected, 2 * M_PI), 0, 1e-9) << i;
    }
    // Watches the burst without owning it. After burst.reset below, only the stage and the burst's
    // own machinery can keep it alive.
    std::weak_ptr<CoinExplosion> weak = burst;
    stage().addChild(burst);
    burst.reset();
    loop.runFor(1000);
    auto alive = weak.lock();
    if (alive) {
        EXPECT_TRUE(alive->coins().empty()) << "every coin lives at most 1 s";
        // lock made a temporary owner, which has to go before the expiry check or the test itself
        // would keep the burst alive.
        alive.reset();
    }
    loop.runFrames(2);
    EXPECT_TRUE(weak.expired()) << "the burst left the stage the advance after";
}

}  // namespace
}  // namespace hidden_objects::ui::coins
