/*
 * Builds shapes from drawing commands, renders them onto a transparent canvas and probes pixels
 * inside, outside and near the edges. Most tests go through paint(), which passes no matrix, so
 * shape coordinates are canvas coordinates. Besides ordinary fills, gradients and lines, the tests
 * cover input that collapses: gradient lists of unequal length, matrices that scale to zero and a
 * canvas beyond the size limit.
 */
#include "platform/classic/Drawing.h"

#include <gtest/gtest.h>

#include <memory>

#include "ClassicFixture.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/Group.h"
#include "platform/classic/ShapeNode.h"
#include "platform/runtime/Log.h"

using namespace platform::classic;
using classic_test::alphaAt;

namespace {

Canvas paint(ShapeNode& shape, int w, int h) {
    // Starting fully transparent means that alpha 0 in a probe proves nothing was drawn there.
    Canvas c(w, h, true, 0);
    c.draw(shape);
    return c;
}

}  // namespace

TEST(Drawing, SolidFillWithAlpha) {
    ShapeNode s;
    s.drawing().beginFill(0x00FF00, 0.25);
    s.drawing().drawRect(2, 2, 6, 6);
    s.drawing().endFill();
    Canvas c = paint(s, 10, 10);
    // 0.25 * 255 is 63.75, so alpha is about 64. The colour still reads as full green because
    // getPixel() undoes the premultiplication.
    EXPECT_NEAR(alphaAt(c.pixels(), 5, 5), 64, 1);
    EXPECT_EQ(c.getPixel(5, 5), 0x00FF00u);
    EXPECT_EQ(alphaAt(c.pixels(), 1, 1), 0);
    EXPECT_EQ(s.bounds().width, 6);
}

TEST(Drawing, LinearGradientRunsAcrossItsBox) {
    ShapeNode s;
    s.drawing().beginGradientFill(GradientKind::Linear, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255},
                                  Matrix::gradientBox(100, 10));
    s.drawing().drawRect(0, 0, 100, 10);
    Canvas c = paint(s, 100, 10);
    EXPECT_GT((c.getPixel(1, 5) >> 16) & 0xff, 0xF0u);
    EXPECT_GT(c.getPixel(98, 5) & 0xff, 0xF0u);
    // Pixel 50 lies halfway along the box of 100, so red and blue are both near half of 255.
    uint32_t mid = c.getPixel(50, 5);
    EXPECT_NEAR(double((mid >> 16) & 0xff), 128, 8);
    EXPECT_NEAR(double(mid & 0xff), 128, 8);
}

TEST(Drawing, VerticalGradientWithThreeStopsAndRatios) {
    ShapeNode s;
    // The quarter turn makes the gradient run downwards. Ratio 64 of 255 over a height of 256 puts
    // the white stop near y = 64, and at y = 2 the colour has barely left black.
    s.drawing().beginGradientFill(GradientKind::Linear, {0x000000, 0xFFFFFF, 0x000000}, {1, 1, 1},
                                  {0, 64, 255}, Matrix::gradientBox(10, 256, 3.14159265358979 / 2));
    s.drawing().drawRect(0, 0, 10, 256);
    Canvas c = paint(s, 10, 256);
    EXPECT_GT(c.getPixel(5, 64) & 0xff, 0xF0u);  // the white stop sits at a quarter
    EXPECT_LT(c.getPixel(5, 2) & 0xff, 0x10u);
}

TEST(Drawing, RadialGradientIsBrightestAtTheCentre) {
    ShapeNode s;
    s.drawing().beginGradientFill(GradientKind::Radial, {0xFFFFFF, 0x000000}, {1, 1}, {0, 255},
                                  Matrix::gradientBox(40, 40));
    s.drawing().drawRect(0, 0, 40, 40);
    Canvas c = paint(s, 40, 40);
    EXPECT_GT(c.getPixel(20, 20) & 0xff, 0xF0u);
    // This pixel is about 18.5 from the centre of a gradient with radius 20, so less than a tenth
    // of the white is left.
    EXPECT_LT(c.getPixel(1, 20) & 0xff, 0x20u);
}

TEST(Drawing, RoundedCornersAreCutAndChosenCornersOnly) {
    ShapeNode all;
    all.drawing().beginFill(0xFFFFFF);
    all.drawing().drawRoundRect(0, 0, 40, 40, 20);
    Canvas a = paint(all, 40, 40);
    EXPECT_EQ(alphaAt(a.pixels(), 0, 0), 0);
    EXPECT_EQ(alphaAt(a.pixels(), 39, 39), 0);
    EXPECT_EQ(alphaAt(a.pixels(), 20, 1), 255);

    ShapeNode some;
    some.drawing().beginFill(0xFFFFFF);
    // The first radius belongs to the top left corner and the last to the bottom right. The two in
    // the middle, both 0, leave the other corners square.
    some.drawing().drawRoundRectCorners(0, 0, 40, 40, 10, 0, 0, 10);
    Canvas b = paint(some, 40, 40);
    EXPECT_EQ(alphaAt(b.pixels(), 0, 0), 0);     // top left rounded
    EXPECT_EQ(alphaAt(b.pixels(), 39, 0), 255);  // top right square
    EXPECT_EQ(alphaAt(b.pixels(), 0, 39), 255);  // bottom left square
    EXPECT_EQ(alphaAt(b.pixels(), 39, 39), 0);   // bottom right rounded
}

TEST(Drawing, CirclesEllipsesAndPolygons) {
    ShapeNode s;
    s.drawing().beginFill(0xFF0000);
    s.drawing().drawCircle(10, 10, 8);
    s.drawing().drawEllipse(20, 0, 20, 10);
    // A new fill may begin without endFill(): the circle and ellipse stay red and only the path
    // that follows is blue.
    s.drawing().beginFill(0x0000FF);
    s.drawing().moveTo(0, 30);
    s.drawing().lineTo(20, 30);
    // The control point comes first, then the end point (0, 40). The path is not closed by hand;
    // the fill joins it back to (0, 30).
    s.drawing().curveTo(20, 40, 0, 40);
    s.drawing().endFill();
    Canvas c = paint(s, 40, 42);
    EXPECT_EQ(c.getPixel32(10, 10), 0xFFFF0000u);
    // (3, 3) is inside the circle's bounding box, which starts at 2, but more than 8 from its
    // centre. hits() below must follow the outline in the same way, not the box.
    EXPECT_EQ(alphaAt(c.pixels(), 3, 3), 0);
    EXPECT_EQ(c.getPixel32(30, 5), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(c.pixels(), 21, 1), 0);
    EXPECT_EQ(c.getPixel32(5, 33), 0xFF0000FFu);
    EXPECT_TRUE(s.drawing().hits({10, 10}));
    EXPECT_FALSE(s.drawing().hits({3, 3}));
}

TEST(Drawing, LineStyleStrokesAndPixelHintingKeepsThinLinesCrisp) {
    ShapeNode s;
    // Without hinting, a line of width 1 centred on y = 5 would cover 4.5 to 5.5 and leave rows 4
    // and 5 half covered.
    s.drawing().lineStyle(1, 0x000000, 1, true);
    s.drawing().moveTo(0, 5);
    s.drawing().lineTo(20, 5);
    Canvas c = paint(s, 20, 10);
    // Hinted onto the pixel row 5: fully opaque there, nothing on the rows beside it.
    EXPECT_EQ(alphaAt(c.pixels(), 10, 5), 255);
    EXPECT_EQ(alphaAt(c.pixels(), 10, 4), 0);
    EXPECT_EQ(alphaAt(c.pixels(), 10, 6), 0);
}

TEST(Drawing, PictureFillTiles) {
    auto tile = std::make_shared<Canvas>(2, 2, true, 0xFF000000);
    tile->setPixel32(0, 0, 0xFFFFFFFF);
    ShapeNode s;
    s.drawing().beginPictureFill(tile);
    s.drawing().drawRect(0, 0, 8, 8);
    Canvas c = paint(s, 8, 8);
    EXPECT_EQ(c.getPixel32(0, 0), 0xFFFFFFFFu);
    // The tile repeats every 2 pixels, so (6, 6) maps to its white pixel (0, 0) and (7, 6) to the
    // black (1, 0).
    EXPECT_EQ(c.getPixel32(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(c.getPixel32(7, 6), 0xFF000000u);
}

TEST(Drawing, MismatchedGradientListsUseTheShortest) {
    ShapeNode s;
    // Only one alpha is given, so a single stop remains and the whole square takes the first
    // colour, red.
    s.drawing().beginGradientFill(GradientKind::Linear, {0xFF0000, 0x00FF00, 0x0000FF}, {1},
                                  {0, 255});
    s.drawing().drawRect(0, 0, 4, 4);
    Canvas c = paint(s, 4, 4);
    EXPECT_EQ(c.getPixel32(2, 2), 0xFFFF0000u);
}

TEST(Drawing, FlatMatricesDrawNothingAndLeaveTheRestDrawn) {
    // A flat gradient box fills with its last stop; a child scaled to 0 shows nothing and
    // the sibling after it is still drawn.
    auto flat = std::make_shared<ShapeNode>();
    flat->drawing().beginGradientFill(GradientKind::Linear, {0xFF0000, 0x00FF00}, {1, 1}, {0, 255},
                                      Matrix::scaling(0, 0));
    flat->drawing().drawRect(0, 0, 4, 4);
    auto squashed = std::make_shared<ShapeNode>();
    squashed->drawing().beginFill(0x0000FF);
    squashed->drawing().drawRect(0, 0, 4, 4);
    squashed->setScaleX(0);
    auto after = std::make_shared<ShapeNode>();
    after->drawing().beginFill(0xFFFFFF);
    after->drawing().drawRect(4, 0, 4, 4);
    Group g;
    for (auto& s : {flat, squashed, after})
        g.addChild(s);
    Canvas c(8, 4, true, 0);
    c.draw(g);
    // The squashed blue child comes after the flat one and has the same rectangle, so green here
    // shows that it left no trace.
    EXPECT_EQ(c.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(c.getPixel32(6, 1), 0xFFFFFFFFu);
    // A matrix that scales x to 0 has no inverse. The call changes nothing, and the pixels of the
    // first draw stay.
    c.draw(g, Matrix::scaling(0, 1));  // ignored
    EXPECT_EQ(c.getPixel32(6, 1), 0xFFFFFFFFu);
}

TEST(Drawing, CanvasTooLargeForCairoIsLeftAlone) {
    // The capture has to exist before the canvas, because the size is refused and logged during
    // construction.
    platform::runtime::LogCapture log;
    Canvas wide(40000, 1, true, 0);
    ShapeNode s;
    s.drawing().beginFill(0xFFFFFF);
    s.drawing().drawRect(0, 0, 10, 1);
    wide.draw(s);
    // The refused canvas has no pixels, so drawing on it has no effect and reading gives 0.
    EXPECT_EQ(wide.getPixel32(5, 0), 0u);
    EXPECT_TRUE(log.contains("is larger than the largest allowed"));
}
