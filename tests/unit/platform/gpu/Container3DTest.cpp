/*
 * Checks the perspective of turned containers, both in the vertices that reach the backend and in
 * the camera position a container computes. Most tests build a small stage, draw it once through a
 * recording backend and compare corner positions and the depth value w. At w = 1 a corner lies in
 * the stage plane; a smaller w is nearer to the eye and a larger one further away. One test ties
 * the two results together, so the camera position cannot drift from what is drawn.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "RecordingBackend.h"
#include "platform/gpu/Container3D.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Stage.h"

namespace platform::gpu {
namespace {

/// Draws a stage and returns the vertices of the frame.
std::vector<Vertex> draw(Stage& stage) {
    auto backend = std::make_unique<RecordingBackend>();
    // The renderer takes over the backend in the next statement; this pointer stays good while the
    // renderer lives, which is to the end of the function.
    RecordingBackend* b = backend.get();
    Renderer renderer(std::move(backend));
    renderer.render(stage, {0, 0, stage.stageWidth(), stage.stageHeight()}, true);
    // The vertices are copied out because the recorded batches go away with the renderer.
    std::vector<Vertex> all;
    for (auto& batch : b->batches)
        all.insert(all.end(), batch.vertices.begin(), batch.vertices.end());
    return all;
}

/// The same transformation on a sprite and on a container turned by almost nothing.
TEST(Container3D, BarelyTurnedMatchesAFlatContainer) {
    // Pivot, rotation and an uneven, mirrored scale are set together, so a wrong order of the
    // steps in either container would move the corners apart.
    auto setUp = [](DisplayObjectContainer& c) {
        c.setX(40);
        c.setY(30);
        c.setScaleX(2);
        c.setScaleY(-0.5);
        c.setRotation(0.3);
        c.setPivotX(5);
        c.setPivotY(7);
        c.addChild(std::make_shared<Quad>(10, 20));
    };
    Stage flatStage(100, 100), turnedStage(100, 100);
    auto flat = std::make_shared<Sprite>();
    auto turned = std::make_shared<Container3D>();
    setUp(*flat);
    setUp(*turned);
    // Enough to count as 3D but far too little to move a corner by the 1e-3 allowed below, so the
    // results must agree.
    turned->setRotationX(1e-12);
    ASSERT_TRUE(turned->is3D());
    flatStage.addChild(flat);
    turnedStage.addChild(turned);
    auto a = draw(flatStage), b = draw(turnedStage);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-3);
        EXPECT_NEAR(a[i].y, b[i].y, 1e-3);
        EXPECT_NEAR(b[i].w, 1, 1e-6);
    }
}

TEST(Container3D, TurningAboutXPutsTheLowerEdgeFurtherAway) {
    Stage stage(200, 200);
    stage.setFieldOfView(0.75);
    auto c = std::make_shared<Container3D>();
    c->setX(100);
    c->setY(100);
    auto q = std::make_shared<Quad>(80, 80);
    // Centres the quad on the container's origin, so the turning axis runs through its middle, and
    // the container itself sits at the stage's centre.
    q->setX(-40);
    q->setY(-40);
    c->addChild(q);
    stage.addChild(c);
    c->setRotationX(std::numbers::pi / 4);
    auto v = draw(stage);
    ASSERT_EQ(v.size(), 4u);
    // Corners 0 and 1 form the upper edge, 2 and 3 the lower one.
    double top = v[1].x - v[0].x, bottom = v[3].x - v[2].x;
    EXPECT_GT(top, 80);  // nearer than the stage plane
    EXPECT_LT(bottom, 80);
    EXPECT_LT(v[0].w, 1);
    EXPECT_GT(v[2].w, 1);
    EXPECT_LT(v[2].y - v[0].y, 80);  // foreshortened
}

TEST(Container3D, CameraPositionInTheContainersSpace) {
    Stage stage(200, 200);
    double f = Stage::focalLength(200, stage.fieldOfView());
    auto c = std::make_shared<Container3D>();
    EXPECT_FALSE(c->cameraPosition()) << "off the stage";
    c->setX(100);
    c->setY(100);
    // The eye belongs to the stage, so there is no camera position before this.
    stage.addChild(c);
    struct Case {
        const char* what;
        double rotationX, rotationY, scale;
        Vector3D expected;
    };
    // At rest the eye is a focal length in front of the container, at z = -f. Turning the
    // container moves the eye the other way in its own space: half a turn puts it at +f, a quarter
    // turn on the x axis. The scale of 2 leaves z alone, so the distance stays f and is not
    // halved.
    for (auto k : {Case{"at rest", 0, 0, 1, {0, 0, -f}},
                   Case{"half turn", 0, std::numbers::pi, 1, {0, 0, f}},
                   Case{"quarter turn", 0, std::numbers::pi / 2, 1, {f, 0, 0}},
                   Case{"scaled in its plane only", 0, 0, 2, {0, 0, -f}}}) {
        c->setRotationX(k.rotationX);
        c->setRotationY(k.rotationY);
        c->setScale(k.scale);
        auto eye = c->cameraPosition();
        ASSERT_TRUE(eye) << k.what;
        EXPECT_NEAR(eye->x, k.expected.x, 1e-9) << k.what;
        EXPECT_NEAR(eye->y, k.expected.y, 1e-9) << k.what;
        EXPECT_NEAR(eye->z, k.expected.z, 1e-9) << k.what;
    }
    // Scale 0 cannot be undone, so no point in the container's space stands for the eye.
    c->setScale(0);
    EXPECT_FALSE(c->cameraPosition()) << "scaled flat";
}

/// Points on one ray from the eye are drawn on the same spot: a corner in the turned
/// container's plane and one further along the ray, lifted off the plane by a nested container.
TEST(Container3D, CameraPositionLiesOnTheRaysTheRendererDraws) {
    Stage stage(200, 200);
    auto parent = std::make_shared<Sprite>();
    // The offsets add up to (100, 100), so the container still sits at the stage's centre, but the
    // parent's part must be included to find that.
    parent->setX(30);
    parent->setY(-10);
    auto c = std::make_shared<Container3D>();
    c->setX(70);
    c->setY(110);
    c->setScale(1.5);
    c->setRotationX(0.4);
    c->setRotationY(-0.7);
    parent->addChild(c);
    stage.addChild(parent);
    auto eye = c->cameraPosition();
    ASSERT_TRUE(eye);
    Point p{10, -20};
    auto onPlane = std::make_shared<Quad>(5, 5);
    onPlane->setX(p.x);
    onPlane->setY(p.y);
    c->addChild(onPlane);
    auto lifted = std::make_shared<Container3D>();
    // The point is eye + 1.5 * (p - eye), on the ray through p but half as far again from the eye.
    // A factor of 1 would give p itself, whose z is 0.
    lifted->setX(eye->x + 1.5 * (p.x - eye->x));
    lifted->setY(eye->y + 1.5 * (p.y - eye->y));
    lifted->setZ(eye->z + 1.5 * (0 - eye->z));
    lifted->addChild(std::make_shared<Quad>(5, 5));
    c->addChild(lifted);
    auto v = draw(stage);
    // Four corners for each quad in child order: v[0] is the corner in the plane and v[4] the same
    // corner of the lifted quad.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[0].x, v[4].x, 1e-3);
    EXPECT_NEAR(v[0].y, v[4].y, 1e-3);
    EXPECT_GT(v[4].w, v[0].w * 1.01) << "further away";
}

TEST(Container3D, AtRestItIsFlat) {
    Container3D c;
    EXPECT_FALSE(c.is3D());
    // A depth alone makes it 3D; no turn is needed.
    c.setZ(10);
    EXPECT_TRUE(c.is3D());
    EXPECT_EQ(c.className(), "platform.gpu.Container3D");
}

}  // namespace
}  // namespace platform::gpu
