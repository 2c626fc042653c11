/*
 * Checks which presses count as taps, given how long they are held, how far they slide and what
 * they land on. A case presses, lets virtual time pass, walks its path and releases at the last
 * point, which is also the location a tap must report. The recogniser sits on the panel, so
 * presses on either of the panel's children count. Further tests cover a second finger and changed
 * limits.
 */
#include "platform/gesture/TapRecogniser.h"

#include "GestureFixture.h"

namespace platform::gesture {
namespace {

struct TapCase {
    const char* name;
    gpu::Point pressAt;
    std::vector<gpu::Point> path;  // moves, the last one also the release
    double holdMs;
    bool tapped;
};

class TapRecogniserTest : public GestureFixture, public testing::WithParamInterface<TapCase> {};

TEST_P(TapRecogniserTest, RecognisesShortStillPressesOverItsObject) {
    auto tap = TapRecogniser::create(panel);
    record(*tap);
    const TapCase& c = GetParam();
    press(0, c.pressAt.x, c.pressAt.y);
    loop.runFor(c.holdMs);
    for (gpu::Point p : c.path)
        move(0, p.x, p.y);
    // With no moves the release is where the press was.
    gpu::Point end = c.path.empty() ? c.pressAt : c.path.back();
    release(0, end.x, end.y);

    ASSERT_EQ(reports.size(), c.tapped ? 1u : 0u);
    if (c.tapped) {
        EXPECT_EQ(reports[0].type, GestureEvent::RECOGNIZED);
        EXPECT_EQ(reports[0].location, end);
    }
}

// "SmallSlide" goes (15, 10), about 18 away, and still taps; a slide of 50 does not.
// "SlidTooFarAndBack" ends where it began, so the furthest distance on the way decides, not the
// final one. A hold of exactly 500 ms is still a tap.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapRecogniserTest,
    testing::Values(TapCase{"OnADescendant", {30, 30}, {}, 100, true},
                    TapCase{"OnAnotherDescendant", {150, 150}, {}, 0, true},
                    TapCase{"SmallSlide", {30, 30}, {{45, 40}}, 100, true},
                    TapCase{"AtTheTimeLimit", {30, 30}, {}, 500, true},
                    TapCase{"SlidTooFar", {30, 30}, {{80, 30}}, 100, false},
                    TapCase{"SlidTooFarAndBack", {30, 30}, {{80, 30}, {30, 30}}, 100, false},
                    TapCase{"HeldTooLong", {30, 30}, {}, 501, false},
                    TapCase{"OnASibling", {250, 250}, {}, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

class TapRecogniserFingers : public GestureFixture {};

TEST_F(TapRecogniserFingers, ASecondFingerSpoilsTheTapUntilAllAreUp) {
    auto tap = TapRecogniser::create(panel);
    record(*tap);
    press(1, 30, 30);
    press(2, 150, 150);
    // Either finger alone would have made a tap. Lifting one does not turn the other back into
    // one; a fresh press after both are up does.
    release(1, 30, 30);
    release(2, 150, 150);
    EXPECT_TRUE(reports.empty());

    press(1, 30, 30);
    release(1, 30, 30);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(TapRecogniserFingers, LimitsCanBeChanged) {
    auto tap = TapRecogniser::create(panel);
    tap->setMaxDistance(100);
    tap->setMaxDuration(2000);
    record(*tap);
    // The hold of 1500 ms and the slide of 80 are both beyond the defaults, so this passes only if
    // both setters take effect.
    press(0, 30, 30);
    loop.runFor(1500);
    release(0, 110, 30);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace platform::gesture
