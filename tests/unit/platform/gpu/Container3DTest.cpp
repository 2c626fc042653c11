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
    q->setX(-40);
    q->setY(-40);
    c->addChild(q);
    stage.addChild(c);
    c->setRotationX(std::numbers::pi / 4);
    auto v = draw(stage);
    ASSERT_EQ(v.size(), 4u);
    double top = v[1].x - v[0].x, bottom = v[3].x - v[2].x;
    EXPECT_GT(top, 80);  // nearer than the stage plane
    EXPECT_LT(bottom, 80);
    EXPECT_LT(v[0].w, 1);
    EXPECT_GT(v[2].w, 1);
    EXPECT_LT(v[2].y - v[0].y, 80);  // foreshortened
}

TEST(Container3D, AtRestItIsFlat) {
    Container3D c;
    EXPECT_FALSE(c.is3D());
    c.setZ(10);
    EXPECT_TRUE(c.is3D());
    EXPECT_EQ(c.className(), "platform.gpu.Container3D");
}

}  // namespace
}  // namespace platform::gpu
