/*
 * Checks how position, scale, rotation and pivot combine into bounds and coordinate conversions. A
 * table of cases compares a single quad with the rectangle expected in its parent's space, and
 * further tests go through nested containers in both directions. The remaining ones cover limits:
 * angles beyond half a turn, sizes set after a rotation, an empty container and a scale of zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"

namespace platform::gpu {
namespace {

constexpr double kPi = std::numbers::pi;

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// The pivot is subtracted first, then come scale, rotation and position. For the quarter turn
// about the centre, corner (0, 0) becomes (-20, -10), turns to (10, -20) and lands on (60, 30);
// the opposite corner lands on (40, 70), which gives the rectangle (40, 30, 20, 40).
struct BoundsCase {
    const char* what;
    double x, y, scaleX, scaleY, rotation, pivotX, pivotY;
    Rectangle expected;  // bounds of a 40 x 20 quad in its parent's space
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// BoundsCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.what;
}

class QuadBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(QuadBoundsTest, InParentSpace) {
    const BoundsCase& c = GetParam();
    // The parent has no transformation of its own, so the bounds show the quad's alone.
    Sprite parent;
    auto quad = std::make_shared<Quad>(40, 20);
    parent.addChild(quad);
    quad->setX(c.x);
    quad->setY(c.y);
    quad->setScaleX(c.scaleX);
    quad->setScaleY(c.scaleY);
    quad->setRotation(c.rotation);
    quad->setPivotX(c.pivotX);
    quad->setPivotY(c.pivotY);
    Rectangle r = quad->getBounds(&parent);
    expectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuadBoundsTest,
    testing::Values(
        BoundsCase{"plain", 0, 0, 1, 1, 0, 0, 0, {0, 0, 40, 20}},
        BoundsCase{"moved", 5, 7, 1, 1, 0, 0, 0, {5, 7, 40, 20}},
        BoundsCase{"scaled", 0, 0, 2, 0.5, 0, 0, 0, {0, 0, 80, 10}},
        BoundsCase{"mirrored in x", 0, 0, -1, 1, 0, 0, 0, {-40, 0, 40, 20}},
        BoundsCase{"mirrored in y", 10, 0, 1, -2, 0, 0, 0, {10, -40, 40, 40}},
        BoundsCase{"pivot in the middle", 100, 100, 1, 1, 0, 20, 10, {80, 90, 40, 20}},
        BoundsCase{"quarter turn", 0, 0, 1, 1, kPi / 2, 0, 0, {-20, 0, 20, 40}},
        BoundsCase{
            "quarter turn about the centre", 50, 50, 1, 1, kPi / 2, 20, 10, {40, 30, 20, 40}},
        BoundsCase{"eighth turn",
                   0,
                   0,
                   1,
                   1,
                   kPi / 4,
                   0,
                   0,
                   {-20 / std::sqrt(2), 0, 60 / std::sqrt(2), 60 / std::sqrt(2)}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "quarter turn" becomes
        // "quarter_turn". Names must still differ from one another after the replacement.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// stage
//  └ outer (x 100, scale 2)
//     └ inner (rotated a quarter turn, pivot 10,0)
//        └ quad 40 x 20
TEST(Transform, NestedSpacesAndConversions) {
    Stage stage(400, 300);
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(40, 20);
    stage.addChild(outer);
    outer->addChild(inner);
    inner->addChild(quad);
    outer->setX(100);
    outer->setScale(2);
    inner->setRotation(kPi / 2);
    inner->setPivotX(10);

    // The point (10, 0) is the pivot of inner, so it falls on inner's origin, whatever the
    // rotation, and from there on outer's position at (100, 0).
    Point g = quad->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 0, 1e-9);
    Point back = quad->globalToLocal(quad->localToGlobal({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, 4, 1e-9);

    // Quad corners (0,0)..(40,20) in inner space turn to x in [-20,0], y in [-10,30]
    // (pivot moves them up by 10), then double and shift by 100.
    expectRect(quad->getBounds(&stage), 60, -20, 40, 80);
    // The same turned rectangle before outer doubles and shifts it: 60 is -20 × 2 + 100.
    expectRect(quad->getBounds(outer.get()), -20, -10, 20, 40);
    // Asking for a parent's bounds in the space of a descendant uses the inverse matrices. The
    // quad is outer's whole content, so its own rectangle comes back.
    expectRect(outer->getBounds(quad.get()), 0, 0, 40, 20);
}

TEST(Transform, RotationIsKeptWithinHalfTurns) {
    Quad q(1, 1);
    // One full turn is taken off 3π, leaving π; the next case has a full turn added to -5π/2,
    // leaving -π/2.
    q.setRotation(3 * kPi);
    EXPECT_NEAR(q.rotation(), kPi, 1e-9);
    q.setRotation(-kPi / 2 - 2 * kPi);
    EXPECT_NEAR(q.rotation(), -kPi / 2, 1e-9);
}

TEST(Transform, SettingWidthAndHeightScales) {
    Sprite parent;
    auto quad = std::make_shared<Quad>(40, 20);
    parent.addChild(quad);
    quad->setRotation(kPi / 2);
    quad->setWidth(10);  // the rotated width is the quad's height
    // The current width is 20, so asking for 10 gives the factor 10 / 20, which goes into scaleX.
    EXPECT_NEAR(quad->scaleX(), 0.5, 1e-9);
    quad->setScaleY(0);
    quad->setHeight(20);
    // After the quarter turn the height comes from the long side: 40 × 0.5 = 20, even with scaleY
    // at 0 before the call.
    EXPECT_NEAR(quad->height(), 20, 1e-9);
    quad->setAlpha(3);
    EXPECT_EQ(quad->alpha(), 1);
}

TEST(Transform, EmptyContainerBoundsArePointAtItsOrigin) {
    Stage stage(10, 10);
    auto s = std::make_shared<Sprite>();
    stage.addChild(s);
    s->setX(3);
    s->setY(4);
    // With no content there is still a place: a rectangle of no size at the container's origin,
    // converted to the space asked for.
    expectRect(s->getBounds(&stage), 3, 4, 0, 0);
}

TEST(Transform, SingularMatrixDoesNotDivideByZero) {
    Stage stage(10, 10);
    auto q = std::make_shared<Quad>(5, 5);
    stage.addChild(q);
    // A scale of 0 leaves the matrix without an inverse. No particular point is expected back,
    // just finite numbers that do not spread NaN into later sums.
    q->setScaleX(0);
    Point p = q->globalToLocal({1, 1});
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

}  // namespace
}  // namespace platform::gpu
