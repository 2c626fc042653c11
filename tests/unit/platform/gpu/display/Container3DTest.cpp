/*
 * Checks containers that are turned or moved out of the stage plane, taking the vertices handed to
 * a recording backend as the truth. draw() renders a stage and returns its corners in drawing
 * order: four per quad, the top edge first and then the bottom edge, each from left to right. A
 * vertex's w is 1 on the stage plane, smaller when nearer and larger when further away. Camera
 * position, coordinate conversion, bounds and hit tests must agree with those corners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "../RecordingBackend.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/Renderer.h"

namespace platform::gpu {
namespace {

/// Draws a stage and returns the vertices of the frame.
std::vector<Vertex> draw(Stage& stage) {
    auto backend = std::make_unique<RecordingBackend>();
    // The renderer takes ownership of the backend, so this raw pointer is good just as long as the
    // renderer lives. The vertices are therefore copied out before the function returns.
    RecordingBackend* b = backend.get();
    Renderer renderer(std::move(backend));
    renderer.render(stage, {0, 0, stage.stageWidth(), stage.stageHeight()}, true);
    std::vector<Vertex> all;
    for (auto& batch : b->batches)
        all.insert(all.end(), batch.vertices.begin(), batch.vertices.end());
    return all;
}

/// The same transformation on a sprite and on a container turned by almost nothing.
TEST(Container3D, BarelyTurnedMatchesAFlatContainer) {
    // Taking the common base class lets the same calls set up both kinds of container. The
    // negative, unequal scale, the turn and the pivot off the origin together would expose
    // transformations combined in a different order.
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
    // Not zero, so the container counts as 3D and takes the perspective path, yet far too small to
    // move a corner by the tolerance of 1e-3.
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
    // The container sits in the middle of the stage and the quad is shifted back by half its size,
    // so the turn runs about the quad's own centre line and the two edges move by equal amounts in
    // opposite directions.
    c->setX(100);
    c->setY(100);
    auto q = std::make_shared<Quad>(80, 80);
    q->setX(-40);
    q->setY(-40);
    c->addChild(q);
    stage.addChild(c);
    c->setRotationX(std::numbers::pi / 4);
    auto v = draw(stage);
    ASSERT_EQ(v.size(), 4u);
    // Vertices 0 and 1 form the top edge, 2 and 3 the bottom one. Both are 80 long before the
    // turn, so 80 is the dividing line between nearer and further.
    double top = v[1].x - v[0].x, bottom = v[3].x - v[2].x;
    EXPECT_GT(top, 80);  // nearer than the stage plane
    EXPECT_LT(bottom, 80);
    EXPECT_LT(v[0].w, 1);
    EXPECT_GT(v[2].w, 1);
    // Without perspective the turned height would be 80 × cos 45°, about 57.
    EXPECT_LT(v[2].y - v[0].y, 80);  // foreshortened
}

TEST(Container3D, CameraPositionInTheContainersSpace) {
    Stage stage(200, 200);
    // The eye stands this far in front of the stage plane, on the side of negative z, so the
    // expected positions below can be written in terms of f.
    double f = Stage::focalLength(200, stage.fieldOfView());
    auto c = std::make_shared<Container3D>();
    EXPECT_FALSE(c->cameraPosition()) << "off the stage";
    // At the centre of the stage the container lies straight before the eye, which is why x and y
    // are 0 while it is at rest.
    c->setX(100);
    c->setY(100);
    stage.addChild(c);
    struct Case {
        const char* what;
        double rotationX, rotationY, scale;
        Vector3D expected;
    };
    // The turns move the eye around the container: half a turn puts it on the other side, at +f,
    // and a quarter turn about y puts it on the x axis. A scale of 2 leaves z at -f rather than -f
    // / 2, since it does not act on depth.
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
    // With a scale of 0 the container's matrix has no inverse, so there is no position to give and
    // the result is empty.
    c->setScale(0);
    EXPECT_FALSE(c->cameraPosition()) << "scaled flat";
}

/// Points on one ray from the eye are drawn on the same spot: a corner in the turned
/// container's plane and one further along the ray, lifted off the plane by a nested container.
TEST(Container3D, CameraPositionLiesOnTheRaysTheRendererDraws) {
    Stage stage(200, 200);
    auto parent = std::make_shared<Sprite>();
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
    // Read once the container is on the stage and fully placed, because the result depends on its
    // matrix and on those of its parents.
    auto eye = c->cameraPosition();
    ASSERT_TRUE(eye);
    Point p{10, -20};
    auto onPlane = std::make_shared<Quad>(5, 5);
    onPlane->setX(p.x);
    onPlane->setY(p.y);
    c->addChild(onPlane);
    auto lifted = std::make_shared<Container3D>();
    // Going 1.5 times the way from the eye to p stays on the same ray. In depth this gives eye.z -
    // 1.5 × eye.z = -0.5 × eye.z, a point beyond the container's plane as seen from the eye.
    lifted->setX(eye->x + 1.5 * (p.x - eye->x));
    lifted->setY(eye->y + 1.5 * (p.y - eye->y));
    lifted->setZ(eye->z + 1.5 * (0 - eye->z));
    lifted->addChild(std::make_shared<Quad>(5, 5));
    c->addChild(lifted);
    auto v = draw(stage);
    ASSERT_EQ(v.size(), 8u);
    // Vertices 0 to 3 belong to the quad in the plane and 4 to 7 to the lifted one. Entries 0 and
    // 4 are their top left corners, the two points that share the ray.
    EXPECT_NEAR(v[0].x, v[4].x, 1e-3);
    EXPECT_NEAR(v[0].y, v[4].y, 1e-3);
    EXPECT_GT(v[4].w, v[0].w * 1.01) << "further away";
}

/// Through turned containers (one inside another, under a moved sprite) coordinates, bounds
/// and hit tests agree with the corners the renderer draws.
TEST(Container3D, CoordinatesBoundsAndHitsFollowWhatIsDrawn) {
    Stage stage(200, 200);
    stage.setName("stage");
    auto parent = std::make_shared<Sprite>();
    parent->setX(20);
    parent->setY(10);
    auto outer = std::make_shared<Container3D>();
    outer->setX(80);
    outer->setY(90);
    outer->setRotationY(0.6);
    auto inner = std::make_shared<Container3D>();
    inner->setX(-10);
    inner->setRotationX(-0.5);
    inner->setZ(20);
    auto q = std::make_shared<Quad>(40, 30);
    q->setX(-20);
    q->setY(-15);
    q->setName("q");
    inner->addChild(q);
    outer->addChild(inner);
    parent->addChild(outer);
    stage.addChild(parent);

    auto v = draw(stage);
    ASSERT_EQ(v.size(), 4u);
    // Listed in the order in which the renderer emits a quad's vertices, so corner i can be
    // compared with vertex i.
    const Point corners[4] = {{0, 0}, {40, 0}, {0, 30}, {40, 30}};
    double l = v[0].x, t = v[0].y, r = l, b = t, cx = 0, cy = 0;
    for (int i = 0; i < 4; ++i) {
        Point g = q->localToGlobal(corners[i]);
        EXPECT_NEAR(g.x, v[i].x, 1e-3) << i;
        EXPECT_NEAR(g.y, v[i].y, 1e-3) << i;
        // The way back starts from a flat stage point, so it has to find where the line of sight
        // meets the quad's turned plane; undoing the matrix for x and y alone would miss it.
        Point back = q->globalToLocal({v[i].x, v[i].y});
        EXPECT_NEAR(back.x, corners[i].x, 1e-3) << i;
        EXPECT_NEAR(back.y, corners[i].y, 1e-3) << i;
        l = std::min<double>(l, v[i].x);
        t = std::min<double>(t, v[i].y);
        r = std::max<double>(r, v[i].x);
        b = std::max<double>(b, v[i].y);
        cx += v[i].x / 4;
        cy += v[i].y / 4;
    }
    Rectangle bounds = q->getBounds(&stage);
    EXPECT_NEAR(bounds.x, l, 1e-3);
    EXPECT_NEAR(bounds.y, t, 1e-3);
    EXPECT_NEAR(bounds.right(), r, 1e-3);
    EXPECT_NEAR(bounds.bottom(), b, 1e-3);
    // Seen from its direct parent the quad is not projected: its offset and size come back
    // unchanged, and exactly.
    EXPECT_EQ(q->getBounds(inner.get()), (Rectangle{-20, -15, 40, 30})) << "flat in its plane";

    auto hit = [&](double x, double y) {
        DisplayObject* o = stage.hitTest({x, y}, true);
        return o ? o->name() : "";
    };
    EXPECT_EQ(hit(cx, cy), "q");
    // Just inside and just outside the middle of each drawn edge.
    const int edges[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (auto [i, k] : edges) {
        // The middle of the edge is shifted by 5 percent of its distance to the drawn centre,
        // inwards for the hit and outwards for the miss. The stage itself answers where no child
        // is hit.
        double mx = (v[i].x + v[k].x) / 2, my = (v[i].y + v[k].y) / 2;
        EXPECT_EQ(hit(mx + (cx - mx) * 0.05, my + (cy - my) * 0.05), "q") << i << k;
        EXPECT_EQ(hit(mx - (cx - mx) * 0.05, my - (cy - my) * 0.05), "stage") << i << k;
    }
}

TEST(Container3D, AtRestItIsFlat) {
    Container3D c;
    EXPECT_FALSE(c.is3D());
    // Depth alone makes a container 3D, without any rotation.
    c.setZ(10);
    EXPECT_TRUE(c.is3D());
    EXPECT_EQ(c.className(), "platform.gpu.Container3D");
}

}  // namespace
}  // namespace platform::gpu
