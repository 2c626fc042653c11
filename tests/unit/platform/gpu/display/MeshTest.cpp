/*
 * Checks a mesh built from numbered vertices and from faces that refer to them, and compares it
 * with what reaches the backend. Vertices are added first, since a face is accepted only if its
 * indices exist, and both quads and triangles leave as four vertices so that they fit the batches
 * of plain quads. Some tests draw a mesh alone, others put a vignette ring on a stage or ask it
 * for hits and bounds.
 */
#include "platform/gpu/display/Mesh.h"

#include <gtest/gtest.h>

#include "../RecordingBackend.h"
#include "../VignetteMesh.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/Renderer.h"

namespace platform::gpu {
namespace {

TEST(Mesh, FacesGoOutAsQuadsWithTheirOwnVertexColours) {
    Mesh mesh;
    int a = mesh.addVertex(0, 0, 0xff0000, 1);
    int b = mesh.addVertex(10, 0, 0x00ff00, 0.5);
    int c = mesh.addVertex(0, 10, 0x0000ff, 1);
    int d = mesh.addVertex(12, 14, 0xffffff, 0);
    ASSERT_TRUE(mesh.addQuad(a, b, c, d));
    ASSERT_TRUE(mesh.addTriangle(a, b, d));
    // Four vertices have the indices 0 to 3, so 4 is one too far. A refused face is not stored,
    // which leaves the count at 2.
    EXPECT_FALSE(mesh.addQuad(a, b, c, 4));
    EXPECT_FALSE(mesh.addTriangle(-1, a, b));
    EXPECT_EQ(mesh.numFaces(), 2);

    auto v = drawAlone(mesh);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[3].x, 12);
    EXPECT_FLOAT_EQ(v[3].y, 14);
    EXPECT_EQ(v[0].r, 255);
    // Full green at alpha 0.5 is 127.5, rounded up to 128.
    EXPECT_EQ(v[1].g, 128);  // premultiplied by its alpha
    EXPECT_EQ(v[1].a, 128);
    EXPECT_EQ(v[3].a, 0);
    // A triangle repeats its last corner, which folds the quad's second half away.
    EXPECT_FLOAT_EQ(v[6].x, v[7].x);
    EXPECT_FLOAT_EQ(v[6].y, v[7].y);
}

TEST(Mesh, ShareTheDrawCallOfPlainQuads) {
    Stage stage(100, 100);
    auto quad = std::make_shared<Quad>(100, 100, 0x336699);
    auto ring = test::vignette(100, 100, 0.6, 0.6, 0);
    // The ring is built around its own origin, so it is moved to the middle of the stage to cover
    // it.
    ring->setX(50);
    ring->setY(50);
    stage.addChild(quad);
    stage.addChild(ring);
    auto backend = std::make_unique<RecordingBackend>();
    auto* recorded = backend.get();
    Renderer renderer(std::move(backend));
    renderer.render(stage, {0, 0, 100, 100}, true);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    ASSERT_EQ(recorded->batches.size(), 1u);
    // Four vertices of the quad and sixteen ring faces of four each make 68, all in the one batch.
    EXPECT_EQ(recorded->batches[0].vertices.size(), 4u + 16 * 4);
}

TEST(Mesh, HitsFallOnTheFacesAndBoundsHoldEveryVertex) {
    auto ring = test::vignette(100, 60, 0.6, 0.6, 0);
    // The origin is the centre of the view, so its lower right corner is at (50, 30) and this
    // point lies just inside.
    EXPECT_EQ(ring->hitTest({48, 28}, false), ring.get());  // near a corner of the view
    EXPECT_EQ(ring->hitTest({0, 0}, false), nullptr);       // the hole in the middle
    EXPECT_EQ(ring->hitTest({200, 0}, false), nullptr);
    ring->setTouchable(false);
    EXPECT_EQ(ring->hitTest({48, 28}, true), nullptr);
    Rectangle r = ring->getBounds(ring.get());
    // The outer vertices reach beyond the view: about 141.4 by 84.9 for a view of 100 by 60.
    EXPECT_NEAR(r.width, 100 * std::numbers::sqrt2, 1e-9);
    EXPECT_NEAR(r.height, 60 * std::numbers::sqrt2, 1e-9);

    Mesh empty;
    EXPECT_EQ(empty.getBounds(&empty).width, 0);
    EXPECT_TRUE(drawAlone(empty).empty());
}

TEST(Mesh, EditedVerticesRedraw) {
    Mesh mesh;
    int a = mesh.addVertex(0, 0);
    // C++ does not fix which of the two inner addVertex calls runs first. Only a, added
    // beforehand, has a certain index, and the checks below keep to it.
    mesh.addTriangle(a, mesh.addVertex(5, 0), mesh.addVertex(0, 5));
    mesh.setVertexPosition(a, -3, -4);
    mesh.setVertexColor(a, 0x123456);
    mesh.setVertexAlpha(a, 7);     // held to 1
    mesh.setVertexAlpha(99, 0.5);  // no such vertex: ignored
    EXPECT_EQ(mesh.vertex(a).position.x, -3);
    EXPECT_EQ(mesh.vertex(a).color, 0x123456u);
    EXPECT_EQ(mesh.vertex(a).alpha, 1);
    auto v = drawAlone(mesh);
    EXPECT_FLOAT_EQ(v[0].y, -4);
}

}  // namespace
}  // namespace platform::gpu
