/*
 * Checks the pan and pinch reports of a recogniser that follows up to two fingers. The first move
 * sends BEGAN and then CHANGED, further moves send CHANGED, and lifting the last finger sends
 * ENDED. A change carries the move of the fingers' centre and the ratio of their distances, both
 * measured from the previous change, so a user adds up the offsets and multiplies the scales.
 */
#include "platform/gesture/TransformRecogniser.h"

#include <algorithm>

#include "GestureFixture.h"

namespace platform::gesture {
namespace {

using Strings = std::vector<std::string>;

class TransformRecogniserTest : public GestureFixture {
protected:
    // The recogniser is a member, so it exists by the time this body records it.
    TransformRecogniserTest() { record(*transform); }

    /// The CHANGED reports, in order.
    std::vector<Report> changes() const {
        std::vector<Report> out;
        for (auto& r : reports)
            if (r.type == GestureEvent::CHANGED)
                out.push_back(r);
        return out;
    }

    std::shared_ptr<TransformRecogniser> transform = TransformRecogniser::create(panel);
};

TEST_F(TransformRecogniserTest, TwoFingersMovingTwiceAsFarApartScaleByTwo) {
    press(1, 50, 100);
    press(2, 150, 100);
    // The distance grows from 100 to 200, a scale of 2, and the centre goes from 100 to 150, an
    // offset of 50. BEGAN still carries the centre from before the move.
    move(2, 250, 100);
    release(1, 50, 100);
    release(2, 250, 100);

    EXPECT_EQ(types(), (Strings{GestureEvent::BEGAN, GestureEvent::CHANGED, GestureEvent::ENDED}));
    EXPECT_EQ(reports[0].location, (gpu::Point{100, 100}));
    Report c = changes().at(0);
    EXPECT_DOUBLE_EQ(c.scale, 2);
    EXPECT_DOUBLE_EQ(c.offsetX, 50);
    EXPECT_DOUBLE_EQ(c.offsetY, 0);
    EXPECT_EQ(c.location, (gpu::Point{150, 100}));
}

TEST_F(TransformRecogniserTest, ChangesAreRelativeToThePreviousChange) {
    // Both fingers spread out symmetrically, one report per finger move.
    press(1, 50, 100);
    press(2, 150, 100);
    move(1, 25, 100);
    move(2, 175, 100);
    move(1, 0, 100);
    move(2, 200, 100);

    double scale = 1, dx = 0;
    // The distances run 100, 125, 150, 175, 200, so the four ratios multiply to 200 / 100 = 2. The
    // centre swings to 87.5 and back twice, so the offsets add up to 0.
    for (const Report& r : changes()) {
        scale *= r.scale;
        dx += r.offsetX;
    }
    ASSERT_EQ(changes().size(), 4u);
    EXPECT_DOUBLE_EQ(changes()[0].scale, 125.0 / 100.0);
    EXPECT_DOUBLE_EQ(changes()[0].offsetX, -12.5);
    EXPECT_NEAR(scale, 2, 1e-12);
    EXPECT_NEAR(dx, 0, 1e-12);
    EXPECT_EQ(changes().back().location, (gpu::Point{100, 100}));
}

TEST_F(TransformRecogniserTest, OneFingerPansWithoutScaling) {
    press(1, 50, 50);
    move(1, 60, 70);
    // From (60, 70) to (40, 75) gives (-20, 5); measured from the press it would have been (-10,
    // 25).
    move(1, 40, 75);
    release(1, 40, 75);

    ASSERT_EQ(changes().size(), 2u);
    EXPECT_DOUBLE_EQ(changes()[0].offsetX, 10);
    EXPECT_DOUBLE_EQ(changes()[0].offsetY, 20);
    EXPECT_DOUBLE_EQ(changes()[1].offsetX, -20);
    EXPECT_DOUBLE_EQ(changes()[1].offsetY, 5);
    for (const Report& r : changes())
        EXPECT_DOUBLE_EQ(r.scale, 1);
    EXPECT_EQ(changes()[1].location, (gpu::Point{40, 75}));
    EXPECT_EQ(reports.back().type, GestureEvent::ENDED);
}

TEST_F(TransformRecogniserTest, FingersPutDownOrLiftedMoveTheCentreWithoutAJump) {
    // Putting down or lifting a finger resets the centre and distance that the next change is
    // measured from. With both down, finger 1 goes from 60 to 70: the distance shrinks from 100 to
    // 90 and the centre moves by 5. After the lift, 70 to 80 is a plain pan of 10. The gesture
    // goes on throughout, so BEGAN comes once.
    press(1, 50, 50);
    move(1, 60, 50);
    press(2, 160, 50);  // the centre jumps to (110, 50) unreported
    move(1, 70, 50);    // the centre moves by half the finger's move
    release(2, 160, 50);
    move(1, 80, 50);

    ASSERT_EQ(changes().size(), 3u);
    EXPECT_DOUBLE_EQ(changes()[0].offsetX, 10);
    EXPECT_DOUBLE_EQ(changes()[1].offsetX, 5);
    EXPECT_DOUBLE_EQ(changes()[1].scale, 90.0 / 100.0);
    EXPECT_DOUBLE_EQ(changes()[2].offsetX, 10);
    EXPECT_DOUBLE_EQ(changes()[2].scale, 1);
    Strings all = types();
    EXPECT_EQ(all.front(), GestureEvent::BEGAN);
    EXPECT_EQ(std::count(all.begin(), all.end(), GestureEvent::BEGAN), 1);
}

TEST_F(TransformRecogniserTest, AThirdFingerIsIgnored) {
    press(1, 50, 100);
    press(2, 150, 100);
    press(3, 100, 180);
    // Neither the centre nor the distance includes the third finger, so its move does not even
    // begin the gesture.
    move(3, 100, 10);
    EXPECT_TRUE(reports.empty());
    move(2, 250, 100);
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_DOUBLE_EQ(changes()[0].scale, 2);
}

TEST_F(TransformRecogniserTest, FingersOnOneSpotGiveNoScale) {
    press(1, 100, 100);
    press(2, 100, 100);
    // The first move starts from distance 0 and the second ends at it. A ratio would divide by
    // zero or give 0, which would ruin a product of scales, so both changes report 1.
    move(2, 150, 100);
    move(2, 100, 100);
    ASSERT_EQ(changes().size(), 2u);
    EXPECT_DOUBLE_EQ(changes()[0].scale, 1);
    EXPECT_DOUBLE_EQ(changes()[1].scale, 1);
}

TEST_F(TransformRecogniserTest, APressWithoutMovesSendsNothing) {
    press(1, 100, 100);
    // BEGAN waits for a move, so a release without one has nothing to end.
    release(1, 100, 100);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace platform::gesture
