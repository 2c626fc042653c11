/*
 * Checks when a one-finger drag counts as a swipe and what is reported. The table cases split a
 * straight drag into two moves with virtual time before each, so the last move comes exactly at
 * the case's duration. The tests after it cover a finger that turns back and a second finger. A
 * swipe is reported during the move that reaches the needed offset, without waiting for the
 * release.
 */
#include "platform/gesture/SwipeRecogniser.h"

#include "GestureFixture.h"

namespace platform::gesture {
namespace {

struct SwipeCase {
    const char* name;
    gpu::Point to;  // from (100, 100), in two equal moves
    double durationMs;
    std::optional<SwipeDirection> direction;
    double offsetX, offsetY;
};

class SwipeRecogniserTest : public GestureFixture, public testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeRecogniserTest, ReportsDirectionAndOffsetOnce) {
    auto swipe = SwipeRecogniser::create(panel);
    record(*swipe);
    const SwipeCase& c = GetParam();
    press(0, 100, 100);
    loop.runFor(c.durationMs / 2);
    // The midpoint between the press and the end. For "Right" this is (140, 105), an offset of 40,
    // which is too short, so the report has to come from the second move.
    move(0, (100 + c.to.x) / 2, (100 + c.to.y) / 2);
    loop.runFor(c.durationMs / 2);
    move(0, c.to.x, c.to.y);
    release(0, c.to.x, c.to.y);

    ASSERT_EQ(reports.size(), c.direction ? 1u : 0u);
    if (c.direction) {
        EXPECT_EQ(reports[0].direction, c.direction);
        EXPECT_DOUBLE_EQ(reports[0].offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(reports[0].offsetY, c.offsetY);
        EXPECT_EQ(reports[0].location, c.to);
    }
}

// The offset keeps the main axis alone: "Right" moves by (80, 10) and reports (80, 0). Both limits
// are inclusive: 50 in 500 ms is a swipe, while an offset of 49 or a time of 501 ms is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeRecogniserTest,
    testing::Values(SwipeCase{"Right", {180, 110}, 200, SwipeDirection::Right, 80, 0},
                    SwipeCase{"Left", {20, 90}, 200, SwipeDirection::Left, -80, 0},
                    SwipeCase{"Up", {110, 30}, 200, SwipeDirection::Up, 0, -70},
                    SwipeCase{"Down", {90, 160}, 200, SwipeDirection::Down, 0, 60},
                    // Half-way moves do not reach 50; the last one does.
                    SwipeCase{"AtTheLimits", {150, 100}, 500, SwipeDirection::Right, 50, 0},
                    SwipeCase{"TooShort", {149, 100}, 200, std::nullopt, 0, 0},
                    SwipeCase{"TooSlow", {180, 100}, 501, std::nullopt, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class SwipeRecogniserFingers : public GestureFixture {};

TEST_F(SwipeRecogniserFingers, ReportsAsSoonAsTheOffsetIsReachedNotAgain) {
    auto swipe = SwipeRecogniser::create(panel);
    record(*swipe);
    press(0, 100, 100);
    move(0, 160, 100);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(reports[0].offsetX, 60);
    // From the press this is -80, enough for a swipe to the left, but the touch has already given
    // its one report.
    move(0, 20, 100);
    release(0, 20, 100);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SwipeRecogniserFingers, TwoFingersAreNoSwipe) {
    auto swipe = SwipeRecogniser::create(panel);
    record(*swipe);
    press(1, 100, 100);
    press(2, 100, 150);
    // Finger 1 goes 80 to the right, which would do if it were alone; the second finger on the
    // panel rules the swipe out.
    move(1, 180, 100);
    release(1, 180, 100);
    release(2, 100, 150);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace platform::gesture
