/*
 * Checks how ZoomAndPanWrapper fits a scene above a band at the bottom of the stage and then zooms
 * and pans it. The fixture puts a background on the stage and wraps its container; the tests then
 * drive the wrapper by touches, a wheel event or direct calls and read the result from the
 * container's position and scale. The expected fits allow the picture at most 0.825 of the stage
 * height, and zooming is held between that fit and a scale of 2.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/hidden_objects/ui/level/ZoomAndPanWrapper.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/gpu/touch/WheelEvent.h"

namespace hidden_objects::ui::level {
namespace {

using platform::gpu::TouchPhase;

/// A scene container holding only its background, as the level builds it.
struct ZoomAndPanTest : testing_support::LevelFixture {
    explicit ZoomAndPanTest(double w = 480, double h = 800) : LevelFixture(w, h) {}

    // The scene has to be complete and on the stage before the wrapper is made, because the tests
    // read the fit straight after construction. The factor counts in the measured size: 960 x 1440
    // at factor 2 is fitted as 1920 x 2880.
    ZoomAndPanWrapper& fit(int bgW, int bgH, int factor = 1) {
        auto bg = std::make_shared<platform::gpu::Image>(addPicture("bg0", bgW, bgH));
        bg->setScale(factor);
        gameBG->addChild(bg);
        gameBG->setName("gameBG");
        container->addChild(gameBG);
        root().addChild(container);
        wrapper = std::make_unique<ZoomAndPanWrapper>(stage(), container, int(stage().stageWidth()),
                                                      int(stage().stageHeight()));
        return *wrapper;
    }
    void touch(int id, TouchPhase phase, double x, double y) {
        stage().touchProcessor().handleTouch(id, phase, x, y);
    }
    /// Two fingers about (cx, cy), spread from `from` to `to` apart, both moved by (dx, dy).
    void pinch(double cx, double cy, double from, double to, double dx = 0, double dy = 0) {
        // Only finger 1 moves, so the distance ends halfway between `from` and `to`: 100 and 120
        // give 110, a factor of 1.1. Its dx and dy are doubled because moving one finger of two
        // shifts the midpoint by half as much.
        touch(1, TouchPhase::Began, cx - from / 2, cy);
        touch(2, TouchPhase::Began, cx + from / 2, cy);
        touch(1, TouchPhase::Moved, cx - from / 2, cy);  // the transform's first move begins it
        touch(1, TouchPhase::Moved, cx - to / 2 + 2 * dx, cy + 2 * dy);
        touch(1, TouchPhase::Ended, cx - to / 2 + 2 * dx, cy + 2 * dy);
        touch(2, TouchPhase::Ended, cx + from / 2, cy);
    }
    void drag(double x, double y, double dx, double dy) {
        touch(1, TouchPhase::Began, x, y);
        touch(1, TouchPhase::Moved, x + dx, y + dy);
        touch(1, TouchPhase::Ended, x + dx, y + dy);
    }

    std::shared_ptr<platform::gpu::Sprite> container = std::make_shared<platform::gpu::Sprite>();
    std::shared_ptr<platform::gpu::Sprite> gameBG = std::make_shared<platform::gpu::Sprite>();
    // Declared after the sprites, so it is destroyed before them.
    std::unique_ptr<ZoomAndPanWrapper> wrapper;
};

TEST_F(ZoomAndPanTest, AWidePictureFillsTheWidthAboveTheBand) {
    auto& z = fit(640, 800);
    // The width decides: 480 / 640 = 0.75 is less than 800 * 0.825 / 800 = 0.825. The picture is
    // then 600 high and the band takes the other 200.
    EXPECT_DOUBLE_EQ(z.minScale, 0.75);
    EXPECT_DOUBLE_EQ(container->x(), 0);
    EXPECT_DOUBLE_EQ(z.def_rect.height, 600);
    EXPECT_DOUBLE_EQ(z.ui_rect.y, 600);
    EXPECT_DOUBLE_EQ(z.ui_rect.height, 200);
    EXPECT_DOUBLE_EQ(z.ui_rect.width, 480);
    EXPECT_DOUBLE_EQ(z.fillRatio, 0.825);
}

TEST_F(ZoomAndPanTest, ATallPictureIsCentredBetweenSideBands) {
    auto& z = fit(640, 1000);
    // Here the height decides: 800 * 0.825 / 1000 = 0.66. The picture is 422.4 wide, and half of
    // the remaining 57.6 is cut to the whole number 28.
    EXPECT_DOUBLE_EQ(z.minScale, 0.66);
    EXPECT_DOUBLE_EQ(container->x(), 28);
    EXPECT_DOUBLE_EQ(z.ui_rect.y, 660);
    EXPECT_DOUBLE_EQ(z.ui_rect.height, 140);
}

TEST_F(ZoomAndPanTest, PinchesStopAtTwiceAndAtTheFit) {
    auto& z = fit(640, 800);
    for (int i = 0; i < 10; ++i)
        pinch(240, 300, 100, 120);
    EXPECT_LE(container->scaleX(), 2);
    EXPECT_GT(container->scaleX() * 1.2, 2);  // the step that would pass 2 was dropped
    for (int i = 0; i < 20; ++i)
        pinch(240, 300, 120, 60);
    EXPECT_DOUBLE_EQ(container->scaleX(), z.minScale);
    EXPECT_DOUBLE_EQ(container->x(), 0);
    EXPECT_DOUBLE_EQ(container->y(), 0);
    EXPECT_TRUE(z.outOfFitBounds);
}

TEST_F(ZoomAndPanTest, ADragMovesOnlyAZoomedPictureAndStaysOnTheFit) {
    fit(640, 800);
    drag(200, 300, 50, 50);
    EXPECT_DOUBLE_EQ(container->x(), 0);
    EXPECT_DOUBLE_EQ(container->y(), 0);
    wrapper->manualZoom(2);  // about the stage centre: x = 240 - 240 * 2
    EXPECT_DOUBLE_EQ(container->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(container->x(), -240);
    drag(200, 300, 30, -20);
    EXPECT_DOUBLE_EQ(container->x(), -210);
    // The zoom about the centre left y at 400 - 400 * 2 = -400, and the drag adds -20.
    EXPECT_DOUBLE_EQ(container->y(), -420);
    drag(200, 300, 1000, 1000);  // clamped to the fitted corner
    EXPECT_DOUBLE_EQ(container->x(), 0);
    EXPECT_DOUBLE_EQ(container->y(), 0);
    drag(300, 300, -2000, -2000);  // right and bottom edges stay on the fitted ones
    EXPECT_DOUBLE_EQ(container->x(), 480 - 640 * 1.5);
    // The lower limit is the fitted picture's bottom at 600, not the stage's at 800, so y stops at
    // -600.
    EXPECT_DOUBLE_EQ(container->y(), 600 - 800 * 1.5);
}

TEST_F(ZoomAndPanTest, AChangeThatZoomsAndMovesPansOnce) {
    fit(640, 800);
    wrapper->manualZoom(1.5);  // 1.125 about (240, 400)
    EXPECT_DOUBLE_EQ(container->x(), -120);
    EXPECT_DOUBLE_EQ(container->y(), -200);
    wrapper->panAndZoom({200, 300}, 1.2, -10, 8);
    EXPECT_DOUBLE_EQ(container->scaleX(), 1.35);
    // The zoom about (200, 300) comes first and the pan is added unscaled: -320 * 1.2 + 200 - 10 =
    // -194. A pan applied twice would end at -204.
    EXPECT_DOUBLE_EQ(container->x(), (-120 - 200) * 1.2 + 200 - 10);
    EXPECT_DOUBLE_EQ(container->y(), (-200 - 300) * 1.2 + 300 + 8);
}

TEST_F(ZoomAndPanTest, ManualZoomZeroReturnsToTheFitAndDisableFreezesEverything) {
    auto& z = fit(640, 800);
    z.manualZoom(1.8);
    z.manualZoom(0);
    EXPECT_DOUBLE_EQ(container->scaleX(), z.minScale);
    EXPECT_DOUBLE_EQ(container->x(), z.def_rect.x);
    EXPECT_DOUBLE_EQ(container->y(), z.def_rect.y);

    z.setDisable(true);
    pinch(240, 300, 100, 180);
    drag(200, 300, 50, 50);
    platform::gpu::WheelEvent wheel(1, {240, 300});
    stage().dispatchEvent(wheel);
    z.manualZoom(1.5);
    EXPECT_DOUBLE_EQ(container->scaleX(), z.minScale);
    z.setDisable(false);
    // The same event that was ignored while disabled now takes effect: one wheel step multiplies
    // the scale by 1.1, from 0.75 to 0.825.
    stage().dispatchEvent(wheel);
    EXPECT_DOUBLE_EQ(container->scaleX(), z.minScale * 1.1);

    z.detach();
    pinch(240, 300, 100, 180);
    EXPECT_DOUBLE_EQ(container->scaleX(), z.minScale * 1.1);
}

struct ZoomAndPanTabletTest : ZoomAndPanTest {
    ZoomAndPanTabletTest() : ZoomAndPanTest(1080, 1920) {}
};

TEST_F(ZoomAndPanTabletTest, TheFitOfATwiceScaledScene) {
    // The 2x background (960 x 1440) drawn at factor 2 is 1920 x 2880 container units.
    auto& z = fit(960, 1440, 2);
    // 1920 * 0.825 = 1584 units of height give a scale of 0.55; the width becomes 1056, which
    // leaves 12 on either side.
    EXPECT_DOUBLE_EQ(z.minScale, 1584.0 / 2880);
    EXPECT_DOUBLE_EQ(container->x(), 12);
    EXPECT_DOUBLE_EQ(z.ui_rect.y, 1584);
    EXPECT_DOUBLE_EQ(z.ui_rect.height, 336);
    z.manualZoom(10);  // past 2: dropped
    EXPECT_DOUBLE_EQ(container->scaleX(), z.minScale);
}

}  // namespace
}  // namespace hidden_objects::ui::level
