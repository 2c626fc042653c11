#include <gtest/gtest.h>

#include "../VignetteMesh.h"
#include "fakes/gl/OffscreenGlContext.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"

namespace platform::gpu {
namespace {

// The map's vignette over a light backdrop: the corners darken, the middle stays clear.
TEST(MeshPixels, TheVignetteDarkensTheRimAndLeavesTheMiddle) {
    fakes::gl::OffscreenGlContext gl{80, 60};
    ASSERT_TRUE(gl.ok()) << gl.error();
    Stage stage(80, 60, 0x000000);
    stage.addChild(std::make_shared<Quad>(80, 60, 0xc0c0c0));
    auto ring = test::vignette(80, 60, 0.6, 0.6, 0);
    ring->setX(40);
    ring->setY(30);
    stage.addChild(ring);
    Renderer renderer(std::make_unique<GlRenderBackend>());
    renderer.render(stage, {0, 0, 80, 60}, true);
    auto picture = gl.readPixels();
    auto red = [&](int x, int y) { return int((picture.getPixel32(x, y) >> 16) & 0xff); };
    EXPECT_NEAR(red(40, 30), 0xc0, 2);  // inside the hole
    EXPECT_LT(red(0, 0), 0xc0 * 0.6);   // a corner: past half of the fade
    EXPECT_LT(red(79, 59), 0xc0 * 0.6);
    EXPECT_LT(red(40, 1), red(40, 15));  // darker towards the edge
    EXPECT_EQ(renderer.stats().drawCalls, 1);
}

}  // namespace
}  // namespace platform::gpu
