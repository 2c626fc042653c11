/*
 * Tests how Map3DLoader finds and decodes a level's map, and how pointer hovers or device tilt
 * steer its displacement filter. showPicture() attaches the filter to a picture on the root, and
 * input then sets targets that the filter's scales ease towards frame by frame. The tests change
 * the accelerometer and the engine's texture scale factor, so TearDown restores both.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/hidden_objects/utils/Map3DLoader.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/sensors/Accelerometer.h"
#include "ui/UiFixture.h"

namespace hidden_objects::utils {
namespace {

using platform::sensors::Accelerometer;
using testing_support::UiFixture;

struct Map3DLoaderTest : UiFixture {
    void TearDown() override {
        Accelerometer::setDevice(false, true);
        // Restored before the base fixture is torn down, while the engine is still up.
        engine->textureScaleFactor = savedFactor;
        UiFixture::TearDown();
    }
    /// A picture container over the whole screen, displaced by a black map.
    void showPicture(Map3DLoader& loader) {
        // A little larger than the screen, so that hovers on its very edges land on it.
        picture->addChild(std::make_shared<platform::gpu::Quad>(490, 810));
        root()->addChild(picture);
        loader.addDisplacement(loader.getMapTexture({0, 0, 480, 800}), picture);
    }
    // The touch sets the targets; the frame after it lets the filter take one easing step.
    void hover(double x, double y) {
        stage().handleTouch(1, platform::gpu::TouchPhase::Hover, x, y);
        loop.runFrames(1);
    }
    std::shared_ptr<platform::gpu::Sprite> picture = std::make_shared<platform::gpu::Sprite>();
    // Read when the fixture is constructed, before a test body can change the factor; without an
    // engine at that point it is 1.
    int savedFactor = engine ? engine->textureScaleFactor : 1;
};

TEST_F(Map3DLoaderTest, ALevelsMapIsFoundByEitherNameAndDecoded) {
    const auto maps = engine->appDir / "game" / "maps";
    ASSERT_TRUE(std::filesystem::exists(maps / "map7.jpg"));
    double progress = 0;
    Map3DLoader loader([&](double p) { progress = p; });
    loader.loadMapLevelNu(7);
    loop.runFrames(2);
    EXPECT_TRUE(loader.fileExist);
    EXPECT_TRUE(loader.mapDecoded());
    EXPECT_EQ(progress, 1);
    // Fractions of the requested size are dropped, so 480.7 x 720.2 gives a texture of 480 x 720.
    auto tex = loader.getMapTexture({10, 20, 480.7, 720.2});
    EXPECT_EQ(tex->width(), 480);
    EXPECT_EQ(tex->height(), 720);
    EXPECT_EQ(loader.map_tex, tex);
}

// A level without a map is not an error: the loader still hands out a texture of the requested
// size, so a caller can go on without a special case.
TEST_F(Map3DLoaderTest, AMissingMapLoadsNothingAndGivesABlackTexture) {
    double progress = -1;
    Map3DLoader loader([&](double p) { progress = p; });
    loader.loadMapLevelNu(9999);
    loop.runFrames(2);
    EXPECT_FALSE(loader.fileExist);
    EXPECT_FALSE(loader.mapDecoded());
    EXPECT_EQ(progress, -1) << "no progress reported";
    auto tex = loader.getMapTexture({0, 0, 4, 3});
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 3);
}

TEST_F(Map3DLoaderTest, HoverSetsTheDisplacementAndTheFilterEasesTowardsIt) {
    Map3DLoader loader;
    showPicture(loader);
    ASSERT_NE(loader.filter(), nullptr);
    EXPECT_EQ(picture->filter().get(), loader.filter());
    struct Case {
        double x, y, dx, dy;
    };
    // Each target is the distance from the screen's centre as a share of half the screen, times
    // 30. For (120, 600) that is -120 / 240 * 30 = -15 and 200 / 400 * 30 = 15.
    for (const Case& c : {Case{0, 400, -30, 0}, Case{240, 800, 0, 30}, Case{480, 0, 30, -30},
                          Case{120, 600, -15, 15}}) {
        hover(c.x, c.y);
        EXPECT_DOUBLE_EQ(loader.targetX(), c.dx) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(loader.targetY(), c.dy) << c.x << "," << c.y;
    }
    const double before = loader.filter()->scaleX();
    loop.runFrames(1);
    // One frame covers a ninth of what is left to the target, so the steps shrink as the scale
    // gets closer.
    EXPECT_NEAR(loader.filter()->scaleX() - before, (-15 - before) / 9, 1e-9);
    // Stopping takes the filter off the picture and freezes the targets; otherwise the hover at
    // (480, 800) would turn -15 into 30.
    loader.stop3D();
    EXPECT_EQ(picture->filter(), nullptr);
    hover(480, 800);
    EXPECT_DOUBLE_EQ(loader.targetX(), -15) << "stopped: hover no longer counts";
}

TEST_F(Map3DLoaderTest, TiltFromTheRestPositionIsClampedByTextureSet) {
    struct Case {
        int factor;
        double tilt, expected;
    };
    // The limit is 65 at factor 2 and 22 at factor 1. A tilt of 0.5 gives 60 at factor 2; at that
    // rate 0.6 would give 72, so it stops at 65.
    for (const Case& c : {Case{2, 0.5, 60}, Case{2, 0.6, 65}, Case{1, 0.5, 22}, Case{1, 0.6, 22}}) {
        engine->textureScaleFactor = c.factor;
        Accelerometer::setDevice(true, false);
        // Every case needs a new loader, since the first reading a loader gets becomes its rest
        // position.
        Map3DLoader loader;
        picture = std::make_shared<platform::gpu::Sprite>();
        showPicture(loader);
        Accelerometer::inject({0.1, 0.2});
        loop.runFor(200);
        EXPECT_EQ(loader.targetX(), 0) << "the first reading is the rest position";
        // The scale is still 1 although the target is 0, so the rest reading alone does not start
        // the easing.
        EXPECT_EQ(loader.filter()->scaleX(), 1);
        // The axes are tilted in opposite directions, so the clamp is checked at its positive and
        // its negative end.
        Accelerometer::inject({0.1 + c.tilt, 0.2 - c.tilt});
        loop.runFor(200);
        EXPECT_NEAR(loader.targetX(), c.expected, 1e-9) << c.factor << " " << c.tilt;
        EXPECT_NEAR(loader.targetY(), -c.expected, 1e-9) << c.factor << " " << c.tilt;
        // The old picture is removed so that the root holds only the one of the next case.
        root()->removeChild(picture.get());
    }
}

}  // namespace
}  // namespace hidden_objects::utils
