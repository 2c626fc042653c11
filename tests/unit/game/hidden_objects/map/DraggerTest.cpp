/*
 * Checks how Dragger turns finger movement into the map's pivot, which is the map point shown at
 * the middle of the view. The tests press, move and release fingers on the stage and let frames
 * run, covering the start threshold, the edges with their elastic overshoot, coasting, the sliding
 * background and pinching. Finger distances are divided by the map's scale, so at 0.5 a finger
 * moving 10 to the left adds 20 to the pivot.
 */
#include "game/hidden_objects/screens/map/Dragger.h"

#include <gtest/gtest.h>

#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/runtime/Log.h"
#include "ui/UiFixture.h"

namespace hidden_objects::testing_support {
namespace {

using platform::gpu::Point;
using platform::gpu::Quad;
using platform::gpu::Sprite;
using platform::gpu::TouchPhase;
using screens::map::Dragger;

constexpr double kViewW = 480, kViewH = 800, kScale = 0.5;

/// A map of 3840 x 3200 units at half scale in a 480 x 800 view: the drag position may
/// run from 480 to 3360 across and from 800 to 2400 down.
struct DraggerTest : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        container = std::make_shared<Sprite>();
        container->addChild(std::make_shared<Quad>(kViewW, kViewH, 0x204020));
        map = std::make_shared<Sprite>();
        map->addChild(std::make_shared<Quad>(3840, 3200, 0x553300));
        map->setScale(kScale);
        // The map's pivot is pinned to the middle of the view, so changing the pivot alone scrolls
        // the map.
        map->setX(kViewW / 2);
        map->setY(kViewH / 2);
        map->setPivotX(1000);
        map->setPivotY(1000);
        container->addChild(map);
        stage().addChild(container);
        dragger = std::make_unique<Dragger>(container, map, kViewW, kViewH);
        dragger->setEnabled(true);
    }
    void TearDown() override {
        // The dragger goes first, while the container and map it was given are still in place.
        dragger.reset();
        container->removeFromParent(true);
        UiFixture::TearDown();
    }
    Point pivot() const { return {map->pivotX(), map->pivotY()}; }
    void place(double x, double y) {
        dragger->moveMap({x, y});
        dragger->setEnabled(true);
    }
    /// One finger down at (x, y), moved by each step, left down.
    void press(double x, double y, const std::vector<Point>& steps) {
        // Steps are relative to the previous position. The finger stays down, so a test can look
        // at the pivot in mid-drag; the last position is kept for release() to lift the finger
        // exactly there.
        stage().handleTouch(1, TouchPhase::Began, x, y);
        for (const auto& s : steps) {
            x += s.x;
            y += s.y;
            stage().handleTouch(1, TouchPhase::Moved, x, y);
        }
        fingerAt = {x, y};
    }
    void release() { stage().handleTouch(1, TouchPhase::Ended, fingerAt.x, fingerAt.y); }

    std::shared_ptr<Sprite> container;
    std::shared_ptr<Sprite> map;
    std::unique_ptr<Dragger> dragger;
    Point fingerAt;
};

TEST_F(DraggerTest, TheLimitsShowTheMapFromEdgeToEdge) {
    // Half the view in map units is 240 / 0.5 = 480 across and 400 / 0.5 = 800 down. Keeping that
    // far from each edge of the 3840 x 3200 map gives 3360 and 2400 as the upper limits.
    EXPECT_DOUBLE_EQ(dragger->minX(), 480);
    EXPECT_DOUBLE_EQ(dragger->maxX(), 3360);
    EXPECT_DOUBLE_EQ(dragger->minY(), 800);
    EXPECT_DOUBLE_EQ(dragger->maxY(), 2400);
    EXPECT_DOUBLE_EQ(dragger->maxScale(), kScale);
    EXPECT_DOUBLE_EQ(dragger->minScale(), kScale / 3);
    // A point outside is pulled in when applied.
    dragger->moveMap({0, 99999});
    EXPECT_EQ(pivot(), (Point{480, 2400}));
}

TEST_F(DraggerTest, DragsToPivots) {
    struct Case {
        const char* what;
        Point start;
        std::vector<Point> steps;
        Point expected;
    };
    // Movement is summed until it reaches 20, and what came before is not made up: after -10 and
    // -15 only the 15 counts, 15 / 0.5 = 30, giving 1030. Past an edge a fifth remains: from 480 a
    // move of 100 asks for 280, 200 too far, so 440 shows.
    const Case cases[] = {
        {"19 units in all never move", {1000, 1000}, {{-10, 0}, {0, -9}}, {1000, 1000}},
        {"the step that reaches 20 applies in full",
         {1000, 1000},
         {{-10, 0}, {-15, 0}},
         {1030, 1000}},
        {"then every step applies", {1000, 1000}, {{-20, 0}, {0, 30}, {5, 5}}, {1030, 930}},
        {"a fifth of an overshoot shows", {480, 1000}, {{100, 0}}, {440, 1000}},
        {"past the bottom edge too", {1000, 2400}, {{0, -50}}, {1000, 2420}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.start.x, c.start.y);
        press(240, 400, c.steps);
        EXPECT_NEAR(pivot().x, c.expected.x, 1e-9);
        EXPECT_NEAR(pivot().y, c.expected.y, 1e-9);
        release();
        // Lets any coasting or snapping back finish before the next case places the map.
        loop.runFrames(30);
    }
}

TEST_F(DraggerTest, AnOvershootSnapsBackWithinAFewFramesAndDoesNotCoast) {
    place(480, 1000);
    press(240, 400, {{100, 0}, {100, 0}});
    EXPECT_LT(pivot().x, 480);
    release();
    loop.runFrames(4);
    // The return has to end exactly on the limit with no speed left, or the map would drift during
    // the ten frames that follow.
    EXPECT_DOUBLE_EQ(pivot().x, 480);
    EXPECT_EQ(dragger->speed(), (Point{0, 0}));
    loop.runFrames(10);
    EXPECT_DOUBLE_EQ(pivot().x, 480);
}

TEST_F(DraggerTest, AFlickCoastsSlowingAndStopsDeadAtTheEdge) {
    place(2000, 1500);
    press(240, 400, {{-30, 0}, {-40, 0}});
    const double speed = dragger->speed().x;
    // The speed is that of the last step alone, -40 / 0.5 = -80, not of the whole gesture. It has
    // the finger's sign, so a negative speed makes the pivot grow.
    EXPECT_DOUBLE_EQ(speed, -40 / kScale);
    release();
    const double before = pivot().x;
    loop.runFrames(1);
    const double first = pivot().x - before;
    loop.runFrames(1);
    const double second = pivot().x - (before + first);
    EXPECT_GT(first, 0);
    // The ratio of two successive frame movements is the decay for one frame; the tolerance allows
    // for frame timing.
    EXPECT_NEAR(second / first, Dragger::INERTIA_DECAY, 0.02);
    // A second flick towards the right edge ends exactly on it, never past it.
    place(3000, 1500);
    // The drag itself reaches 3000 + 60 + 120 = 3180, so the last 180 units to the edge have to
    // come from coasting.
    press(240, 400, {{-30, 0}, {-60, 0}});
    release();
    for (int i = 0; i < 120; ++i) {
        loop.runFrames(1);
        // Checked on every frame, because a brief overshoot would no longer show in the final
        // position.
        ASSERT_LE(pivot().x, 3360);
    }
    EXPECT_DOUBLE_EQ(pivot().x, 3360);
    EXPECT_EQ(dragger->speed().x, 0);
}

TEST_F(DraggerTest, TheBackgroundSlidesFromEdgeToEdgeWithTheMap) {
    auto background = std::make_shared<Quad>(720, 1200, 0x000000);
    container->addChildAt(background, 0);
    dragger->setBackgroundImage(background);
    struct Case {
        Point at;
        Point backgroundPivot;
    };
    // The background is 240 wider and 400 higher than the view, and it covers that distance while
    // the map covers its own range. Halfway, (1920 - 480) / 2880 = 0.5, its pivot is at 120 and
    // 200.
    for (const auto& c : {Case{{480, 800}, {0, 0}}, Case{{3360, 2400}, {240, 400}},
                          Case{{1920, 1600}, {120, 200}}}) {
        dragger->moveMap(c.at);
        EXPECT_NEAR(background->pivotX(), c.backgroundPivot.x, 1e-9);
        EXPECT_NEAR(background->pivotY(), c.backgroundPivot.y, 1e-9);
    }
}

TEST_F(DraggerTest, PinchingStaysBetweenAThirdAndTheStartScaleAndLogsOnce) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous sink has to be back before the test
    // returns.
    auto previous = platform::runtime::Log::setSink(
        [&](platform::runtime::LogKind, const std::string& line) { lines.push_back(line); });
    // Both values are measured from the centre and only finger 2 moves, so the distance goes from
    // 2 * from to from + to.
    auto pinch = [&](double from, double to) {
        stage().handleTouch(1, TouchPhase::Began, 240 - from, 400);
        stage().handleTouch(2, TouchPhase::Began, 240 + from, 400);
        stage().handleTouch(2, TouchPhase::Moved, 240 + to, 400);
        stage().handleTouch(1, TouchPhase::Ended, 240 - from, 400);
        stage().handleTouch(2, TouchPhase::Ended, 240 + to, 400);
    };
    // The distance doubles from 100 to 200, but the map is already at its largest scale and stays
    // there.
    pinch(50, 150);
    EXPECT_DOUBLE_EQ(map->scaleX(), kScale);
    pinch(100, 75);
    EXPECT_NEAR(map->scaleX(), kScale * (175.0 / 200), 1e-9);
    EXPECT_DOUBLE_EQ(map->scaleY(), map->scaleX());
    // 200 to 101 takes the scale from 0.4375 to about 0.221, still above the lower limit of about
    // 0.167, so nothing is logged yet.
    pinch(100, 1);
    EXPECT_GT(map->scaleX(), kScale / 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Map Zoom"), 0);
    // 400 to 201 would give about 0.111, so the scale stops at the limit and the line is logged.
    // The next two pinches leave the limit and reach it again without a second line.
    pinch(200, 1);
    EXPECT_DOUBLE_EQ(map->scaleX(), kScale / 3);
    pinch(100, 150);
    pinch(200, 1);
    platform::runtime::Log::setSink(previous);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Map Zoom"), 1);
    // The limits stay those of the start scale.
    EXPECT_DOUBLE_EQ(dragger->minX(), 480);
}

TEST_F(DraggerTest, NothingMovesWhileDisabledOrAfterDisposal) {
    dragger->setEnabled(false);
    press(240, 400, {{-30, 0}, {-30, 0}});
    release();
    EXPECT_EQ(pivot(), (Point{1000, 1000}));
    dragger->setEnabled(true);
    dragger->dispose();
    press(240, 400, {{-30, 0}, {-30, 0}});
    release();
    // Frames run after the release so that leftover coasting would show as well.
    loop.runFrames(3);
    EXPECT_EQ(pivot(), (Point{1000, 1000}));
}

}  // namespace
}  // namespace hidden_objects::testing_support
