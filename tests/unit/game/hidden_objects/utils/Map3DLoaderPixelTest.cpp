/*
 * Renders a real scene picture through Map3DLoader's displacement filter, once at rest and once
 * after a hover, and compares the two results. The map is decoded while the run loop turns, then
 * made into a texture of the scene's size and attached to the scene. Hovering sets target scales
 * that the filter approaches as the stage advances, so the second picture is taken only after a
 * second of steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/gl/OffscreenGlContext.h"
#include "fakes/gl/PictureCheck.h"
#include "game/hidden_objects/utils/Map3DLoader.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/media/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/RunLoop.h"
#include "platform/storage/FileRead.h"

namespace hidden_objects::utils {
namespace {

constexpr int kWid = 480;
constexpr int kHei = 800;

// Reads and decodes a picture file into a texture. The span only views the bytes of content, which
// therefore has to stay alive until decoding is done.
std::shared_ptr<platform::gpu::Texture> picture(const std::filesystem::path& file) {
    auto content = platform::storage::readWholeFile(file);
    EXPECT_TRUE(content.ok()) << content.error;
    auto decoded = platform::media::ImageDecoder::decode(
        std::span(reinterpret_cast<const uint8_t*>(content.bytes.data()), content.bytes.size()));
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    return platform::gpu::Texture::fromPixelBuffer(std::move(*decoded.picture));
}

// A scene picture of the content pack displaced by its depth map, at rest and with the
// pointer hovering at the left edge; both are written beside the test for a look.
TEST(Map3DLoaderPixels, TheHoverShiftsNearAndFarPartsOfThePicture) {
    fakes::gl::OffscreenGlContext gl{kWid, kHei};
    if (!gl.ok())
        GTEST_FAIL() << "no offscreen GL context: " << gl.error();
    auto clock = std::make_shared<platform::runtime::VirtualClock>(0.0);
    platform::runtime::RunLoop loop{clock};
    platform::gpu::Stage stage{kWid, kHei, 0x000000};
    platform::gpu::Renderer renderer{std::make_unique<platform::gpu::GlRenderBackend>()};
    const auto app = std::filesystem::path(HO_TEST_APP_DIR) / "game";

    auto scene = std::make_shared<platform::gpu::Sprite>();
    auto image = std::make_shared<platform::gpu::Image>(picture(app / "1x" / "bg0.jpg"));
    // Scales the picture to the width of the stage, keeping its proportions.
    image->setScale(kWid / image->width());
    scene->addChild(image);
    // The image must be added and scaled first, because the scene's height comes from it. A
    // picture taller than the stage gets a negative y, which cuts it equally at top and bottom.
    scene->setY((kHei - scene->height()) / 2);
    stage.addChild(scene);

    Map3DLoader loader;
    loader.loadFile(app / "maps" / "map0.jpg");
    // Decoding is not finished when loadFile returns, so the loop is turned until the map is
    // ready, for at most 50 frames.
    for (int i = 0; i < 50 && !loader.mapDecoded(); ++i)
        loop.runFrames(1);
    ASSERT_TRUE(loader.mapDecoded());
    const auto b = scene->getBounds(nullptr);
    loader.addDisplacement(loader.getMapTexture({b.x, b.y, b.width, b.height}), scene);

    renderer.render(stage, {0, 0, kWid, kHei}, true);
    const auto rest = gl.readPixels();
    // Left edge, three quarters down: both targets non-zero, so the scales move.
    stage.handleTouch(1, platform::gpu::TouchPhase::Hover, 0, kHei * 0.75);
    // Each step closes a ninth of the remaining gap, as Map3DLoaderTest checks. After 60 steps
    // about 0.0009 of it is left, so going from 1 to -30 ends some 0.03 short, well within the
    // tolerance of 0.1.
    for (int i = 0; i < 60; ++i)
        stage.advanceTime(1 / 60.0);
    // The hover is at (0, 600): x is a full half-width left of the centre, giving -30, and y is
    // 200 of 400 below it, giving 15.
    EXPECT_NEAR(loader.filter()->scaleX(), -30, 0.1);
    EXPECT_NEAR(loader.filter()->scaleY(), 15, 0.1);
    renderer.render(stage, {0, 0, kWid, kHei}, true);
    const auto moved = gl.readPixels();

    int changed = 0;
    for (int y = 0; y < kHei; y += 4)
        for (int x = 0; x < kWid; x += 4)
            changed += rest.getPixel32(x, y) != moved.getPixel32(x, y);
    // Every fourth pixel in both directions makes 120 x 200 = 24000 samples, so more than 2400 of
    // them must differ.
    EXPECT_GT(changed, kWid * kHei / 16 / 10) << "a tenth of the picture moves at least";
    const auto here = std::filesystem::current_path();
    fakes::gl::writePng(rest, (here / "depthmap_rest.png").string());
    fakes::gl::writePng(moved, (here / "depthmap_hover_left.png").string());
}

}  // namespace
}  // namespace hidden_objects::utils
