/*
 * Tests the parts of the slot machine apart from its screen: the bulbs round the window, the three
 * reels, and the caption with its flying coins. The lights are stepped by hand through
 * advanceTime, while reels and captions sit on the stage and run with the simulated loop. The
 * reels set the mode of the lights, running while they turn and flashing once the last has
 * stopped, and report the symbols on the line through a callback. Reel timings are checked just
 * before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../ui/UiFixture.h"
#include "game/hidden_objects/ui/slots/FlyingSlotCoin.h"
#include "game/hidden_objects/ui/slots/Lights.h"
#include "game/hidden_objects/ui/slots/Wheel.h"
#include "game/hidden_objects/ui/slots/Wheels.h"
#include "game/hidden_objects/ui/slots/WonIndicator.h"
#include "platform/gpu/anim/ClockGroup.h"

namespace hidden_objects::ui::slots {
namespace {

struct SlotWidgetsTest : testing_support::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        platform::runtime::Random::setSource(nullptr);
        platform::runtime::Random::seed(23);
        group_ = std::make_unique<platform::gpu::ClockGroup>(clock());
    }
    platform::gpu::ClockGroup& group() { return *group_; }
    std::unique_ptr<platform::gpu::ClockGroup> group_;
};

// Indices come out in ascending order, so a runner that wraps from 27 to 0 appears first in the
// list and not last.
std::vector<int> litBulbs(const Lights& lights) {
    std::vector<int> lit;
    for (int i = 0; i < Lights::COUNT; ++i)
        if (lights.isLit(i))
            lit.push_back(i);
    return lit;
}

TEST_F(SlotWidgetsTest, LightsRunFlashAndAlternate) {
    auto lights = Lights::create(300, 200, group());
    EXPECT_EQ(lights->litCount(), 0);
    // The bulbs go round the window: down the left side first, the last one on the top edge.
    EXPECT_EQ(lights->bulb(0).x(), 0);
    EXPECT_EQ(lights->bulb(6).y(), 200);
    EXPECT_EQ(lights->bulb(14).x(), 300);
    EXPECT_EQ(lights->bulb(27).y(), 0);

    // The first step comes at once, already after 0.01 s. The expected bulbs fit five runners
    // spread over 28 bulbs, 5.6 apart: rounded down they stand at 0, 5, 11, 16 and 22, and one
    // step moves each on by one.
    lights->setState(Lights::MODE_RUNNERS);
    lights->advanceTime(0.01);
    EXPECT_EQ(litBulbs(*lights), (std::vector<int>{1, 6, 12, 17, 23}));
    // Five steps later each runner has moved on five more, the last one past 27 to 0.
    for (int k = 0; k < 5; ++k)
        lights->advanceTime(0.05);
    EXPECT_EQ(litBulbs(*lights), (std::vector<int>{0, 6, 11, 17, 22}));
    // A long frame takes one step only.
    lights->advanceTime(10);
    EXPECT_EQ(litBulbs(*lights), (std::vector<int>{1, 7, 12, 18, 23}));

    lights->setState(Lights::MODE_FLASH);
    lights->advanceTime(0.05);
    EXPECT_EQ(lights->litCount(), 0);
    lights->advanceTime(0.2);
    EXPECT_EQ(lights->litCount(), Lights::COUNT);
    lights->advanceTime(0.2);
    EXPECT_EQ(lights->litCount(), 0);

    lights->setState(Lights::MODE_ALTERNATING);
    std::vector<bool> before;
    for (int step = 0; step < 3; ++step) {
        lights->advanceTime(0.2);
        std::vector<bool> now;
        for (int i = 0; i < Lights::COUNT; ++i) {
            now.push_back(lights->isLit(i));
            // The modulo compares the last bulb with the first too, so the pattern must hold all
            // the way round, which takes an even number of bulbs.
            EXPECT_NE(lights->isLit(i), lights->isLit((i + 1) % Lights::COUNT)) << i;
        }
        if (!before.empty()) {
            for (int i = 0; i < Lights::COUNT; ++i)
                EXPECT_NE(now[i], before[i]) << "step " << step << " bulb " << i;
        }
        before = now;
    }
}

TEST_F(SlotWidgetsTest, LightsLeaveTheClockWhenDisposed) {
    auto lights = Lights::create(300, 200, group());
    EXPECT_TRUE(clock().contains(lights.get()));
    lights->dispose();
    EXPECT_FALSE(clock().contains(lights.get()));
}

/// The reels on the stage, window 384 x 320 as on a 480 x 800 screen.
struct ReelsTest : SlotWidgetsTest {
    void SetUp() override {
        SlotWidgetsTest::SetUp();
        reels = std::make_shared<Wheels>(
            std::vector<std::string>{"first", "second", "third", "fourth"}, 384, 320,
            [this](const std::string& a, const std::string& b, const std::string& c) {
                results.push_back({a, b, c});
            });
        lights = Lights::create(384, 320, group());
        before = loop.frameRate();
        // Set before the reels join the stage, because they remember the rate found there and put
        // it back on disposal; 30 lets a test recognise it.
        loop.setFrameRate(30);
        stage().addChild(reels);
        reels->lights = lights;
    }
    void TearDown() override {
        // Disposal sets the rate back to 30, so the loop's own rate has to be restored after it.
        reels->removeFromParent(true);
        loop.setFrameRate(before);
        SlotWidgetsTest::TearDown();
    }
    std::array<std::string, 3> onLine() const {
        std::array<std::string, 3> names;
        for (size_t r = 0; r < 3; ++r)
            names[r] = reels->wheels()[r]->currentLayerIndexName();
        return names;
    }
    std::shared_ptr<Wheels> reels;
    std::shared_ptr<Lights> lights;
    std::vector<std::array<std::string, 3>> results;
    double before = 60;
};

TEST_F(ReelsTest, ATargetOnTheLineStillRollsTheFullTurnsAndSettlesOnIt) {
    EXPECT_EQ(loop.frameRate(), Wheels::FRAME_RATE);
    EXPECT_DOUBLE_EQ(reels->scaleX(), 384.0 / 732);
    EXPECT_EQ(reels->y(), 320);
    // Aiming at the symbols already shown is the edge case: the shortest way is no movement at
    // all, but the full turns must still be made.
    const auto target = onLine();
    reels->startWheels(target);
    EXPECT_EQ(lights->state(), Lights::MODE_RUNNERS);
    EXPECT_EQ(played("coinsWonSFX"), 1);
    // Reel 1 rolls 16 steps of 0.1 s, reel 2 24 and reel 3 36, each then settles for 0.08 s.
    loop.runFor(1550);
    EXPECT_TRUE(reels->wheels()[0]->_isMoving);
    // Reel 1 stops at 16 x 0.1 + 0.08 = 1.68 s, between the checks at 1.55 s and 1.75 s.
    loop.runFor(200);
    EXPECT_FALSE(reels->wheels()[0]->_isMoving);
    EXPECT_TRUE(reels->wheels()[1]->_isMoving);
    EXPECT_EQ(played("wheelStop_sfx"), 1);
    // Brings the total to 3.55 s. Reel 3 ends at 36 x 0.1 + 0.08 = 3.68 s, so no result may exist
    // yet; 300 ms later it must.
    loop.runFor(3550 - 1750);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(lights->state(), Lights::MODE_RUNNERS);
    loop.runFor(300);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], target);
    EXPECT_EQ(played("wheelStop_sfx"), 3);
    EXPECT_EQ(lights->state(), Lights::MODE_FLASH);
    loop.runFor(2000);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ReelsTest, EverySymbolSettlesAWholeSpacingFromTheLine) {
    // The second goal starts from where the first one ended, so rounding errors left by one roll
    // would show in the next.
    for (const auto& goal : {std::array<std::string, 3>{"first", "second", "fourth"},
                             std::array<std::string, 3>{"fourth", "fourth", "third"}}) {
        reels->startWheels(goal);
        loop.runFor(4200);
        EXPECT_EQ(onLine(), goal);
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back(), goal);
        for (size_t r = 0; r < 3; ++r) {
            const auto& wheel = *reels->wheels()[r];
            for (int i = 0; i < wheel.itemCount(); ++i) {
                const double y = wheel.items()[size_t(i)]->y();
                EXPECT_DOUBLE_EQ(std::fmod(std::abs(y), Wheels::vSpacing), 0) << y;
                // Position 0 is the line: the wanted symbol must be there and no other may share
                // it.
                EXPECT_EQ(y == 0, i == wheel.getIndexFor(goal[r])) << r << " " << i;
            }
        }
    }
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(ReelsTest, DirectionZeroIsRefusedAndDisposalRestoresTheFrameRate) {
    EXPECT_THROW(reels->wheels()[0]->moveTo(0, 1), std::invalid_argument);
    EXPECT_THROW(reels->wheels()[0]->moveTo(-1, 7), std::out_of_range);
    EXPECT_FALSE(reels->wheels()[0]->_isMoving);
    reels->removeFromParent(true);
    EXPECT_EQ(loop.frameRate(), 30);
}

TEST_F(SlotWidgetsTest, ACaptionWithoutCoinsEndsAtOnce) {
    std::vector<bool> finals;
    int credits = 0;
    // With no coins the end is reported from inside the constructor, before the caption is on a
    // stage, so what the callback captures must already exist.
    auto caption = std::make_shared<WonIndicator>(
        384, 320, "Bad Luck!", 0, platform::gpu::Point{}, [&] { ++credits; },
        [&](bool won) { finals.push_back(won); });
    EXPECT_EQ(finals, std::vector<bool>{false});
    stage().addChild(caption);
    loop.runFor(3000);
    EXPECT_EQ(finals.size(), 1u);
    EXPECT_EQ(credits, 0);
    EXPECT_EQ(played("cling"), 0);
    // It rose into the window and faded.
    EXPECT_NEAR(caption->caption().y(), 32, 0.5);
    EXPECT_EQ(caption->caption().alpha(), 0);
    caption->removeFromParent(true);
}

TEST_F(SlotWidgetsTest, CoinsLandBeneathTheEarlierOnesAndEndOnce) {
    auto screen = std::make_shared<platform::gpu::Sprite>();
    stage().addChild(screen);
    std::vector<bool> finals;
    int credits = 0;
    auto caption = std::make_shared<WonIndicator>(
        384, 320, "You Won 20!", 4, platform::gpu::Point{20, 20}, [&] { ++credits; },
        [&](bool won) { finals.push_back(won); });
    screen->addChild(caption);
    auto& row = caption->coinRow();
    ASSERT_EQ(row.numChildren(), 4);
    // The row holds them in reverse: each later coin beneath the ones before.
    std::vector<platform::gpu::DisplayObject*> coins;
    // Collected now, in order of flight, since the coins later leave the row for the screen.
    for (int k = 3; k >= 0; --k)
        coins.push_back(row.getChildAt(k));
    loop.runFor(1000);
    for (size_t k = 0; k < coins.size(); ++k)
        ASSERT_EQ(coins[k]->parent(), screen.get()) << k;
    // A lower child index is drawn beneath, so each coin must come before its predecessor in the
    // screen's list.
    for (size_t k = 1; k < coins.size(); ++k)
        EXPECT_LT(screen->getChildIndex(coins[k]), screen->getChildIndex(coins[k - 1])) << k;
    EXPECT_TRUE(finals.empty());
    loop.runFor(3000);
    EXPECT_EQ(credits, 4);
    EXPECT_EQ(played("cling"), 4);
    EXPECT_EQ(finals, std::vector<bool>{true});
    screen->removeFromParent(true);
}

}  // namespace
}  // namespace hidden_objects::ui::slots
