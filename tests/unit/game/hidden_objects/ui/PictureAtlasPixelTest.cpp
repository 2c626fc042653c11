#include <gtest/gtest.h>

#include <cstdlib>

#include "fakes/gl/OffscreenGlContext.h"
#include "game/hidden_objects/ui/PictureAtlas.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"

using hidden_objects::ui::PictureAtlas;
using platform::gpu::Image;
using platform::gpu::Texture;

namespace {

constexpr uint32_t kStageColor = 0x305070;

uint32_t rgb(const platform::media::PixelBuffer& p, int x, int y) {
    return p.getPixel32(x, y) & 0xFFFFFF;
}

// Each channel within 3 of the expected one, for the half-transparent blend.
bool near(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(actual >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 3)
            return false;
    return true;
}

/// w x h of one colour (0xAARRGGBB), or only its left half when half is set.
std::shared_ptr<Texture> picture(int w, int h, uint32_t argb, bool half = false) {
    platform::media::PixelBuffer pixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < (half ? w / 2 : w); ++x)
            pixels.setPixel32(x, y, argb);
    return Texture::fromPixelBuffer(std::move(pixels));
}

}  // namespace

// Stage 64 x 32; atlas 30 x 20: a row of two 12 x 12 pictures, and a white one below. Shown at
// (0,0) and (20,0): a half-transparent green, then a picture whose left half is blue and whose
// right half is transparent, drawn into the region a red picture had been let go of.
TEST(PictureAtlasPixels, CopiesKeepTheirPixelsAndAReusedRegionKeepsNothingOfTheOldPicture) {
    fakes::gl::OffscreenGlContext gl{64, 32};
    if (!gl.ok())
        GTEST_FAIL() << "no offscreen GL context: " << gl.error();
    platform::gpu::Stage stage{64, 32, kStageColor};
    platform::gpu::Renderer renderer{std::make_unique<platform::gpu::GlRenderBackend>()};
    PictureAtlas atlas(30, 20, &renderer);

    auto red = atlas.take(picture(12, 12, 0xFFFF0000));
    auto green = atlas.take(picture(12, 12, 0x8000FF00));
    ASSERT_TRUE(atlas.holds(*red));
    ASSERT_TRUE(atlas.holds(*green));
    auto tooWide = picture(40, 4, 0xFFFFFFFF);
    EXPECT_EQ(atlas.take(tooWide), tooWide) << "no room: the picture keeps its own texture";
    EXPECT_FALSE(tooWide->source()->disposed());
    red.reset();
    auto blue = atlas.take(picture(12, 12, 0xFF0000FF, true));
    ASSERT_TRUE(atlas.holds(*blue));
    EXPECT_EQ(atlas.regionsInUse(), 2u) << "the red picture's region served the blue one";
    auto white = atlas.white(6, 6);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(atlas.white(6, 6), white) << "one white region for each size";

    auto a = std::make_shared<Image>(green);
    auto b = std::make_shared<Image>(blue);
    b->setX(20);
    stage.addChild(a);
    stage.addChild(b);
    renderer.render(stage, {0, 0, 64, 32}, true);
    const auto p = gl.readPixels();

    EXPECT_TRUE(near(rgb(p, 6, 6), 0x18A738)) << std::hex << rgb(p, 6, 6);  // green at 0.5
    EXPECT_EQ(rgb(p, 11, 11), rgb(p, 6, 6)) << "to the edge";
    EXPECT_EQ(rgb(p, 22, 6), 0x0000FFu);
    EXPECT_EQ(rgb(p, 29, 6), kStageColor) << "nothing of the red is left";
    EXPECT_EQ(rgb(p, 40, 6), kStageColor);
}
