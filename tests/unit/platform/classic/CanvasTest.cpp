/*
 * Draws into small canvases and reads single pixels back, so that the expectations name exact
 * coordinates and colours. The source is a shape, another canvas or a group holding an image, and
 * its placement comes from the matrix given to draw(). getPixel32() and getPixel() return colours
 * with the premultiplication undone, while pixels() exposes the stored bytes as they are.
 */
#include "platform/classic/Canvas.h"

#include <gtest/gtest.h>

#include <memory>

#include "ClassicFixture.h"
#include "platform/classic/Group.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/ShapeNode.h"
#include "platform/runtime/Log.h"

using namespace platform::classic;

namespace {

// A 10 x 10 red square at (0, 0), placed at (50, 50) on its parent.
std::shared_ptr<ShapeNode> redSquare() {
    auto s = std::make_shared<ShapeNode>();
    s->drawing().beginFill(0xFF0000);
    s->drawing().drawRect(0, 0, 10, 10);
    s->setPosition(50, 50);
    return s;
}

}  // namespace

TEST(Canvas, TransparentAndOpaqueFills) {
    Canvas clear(4, 4);
    // Without a fill colour a canvas starts opaque white.
    EXPECT_EQ(clear.getPixel32(1, 1), 0xFFFFFFFFu);
    Canvas see(4, 4, true, 0x00000000);
    EXPECT_EQ(see.getPixel32(1, 1), 0u);
    // The fill has alpha 00 but reads back as FF: with transparency off only the colour part,
    // 336699, counts.
    Canvas opaque(4, 4, false, 0x00336699);
    EXPECT_EQ(opaque.getPixel32(2, 2), 0xFF336699u);
    opaque.setPixel32(0, 0, 0x10FF0000);  // an opaque canvas keeps full alpha
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(opaque.getPixel(2, 2), 0x336699u);
}

TEST(Canvas, SetPixelKeepsAlphaAndOutsideIsIgnored) {
    Canvas c(3, 3, true, 0x80000000);
    c.setPixel(1, 1, 0xFFFFFF);
    EXPECT_EQ(c.getPixel32(1, 1) >> 24, 0x80u);
    // Both coordinates lie outside the 3 x 3 canvas, so the write is dropped and the read gives 0,
    // the same value as a fully transparent pixel.
    c.setPixel32(-1, 7, 0xFFFFFFFF);
    EXPECT_EQ(c.getPixel32(-1, 7), 0u);
}

TEST(Canvas, DrawIgnoresTheObjectsOwnPositionAndUsesTheMatrix) {
    auto square = redSquare();
    Canvas c(40, 40, true, 0);
    // The square's own (50, 50) would put it outside this canvas. The matrix alone makes it cover
    // x 20 to 30 and y 5 to 15.
    c.draw(*square, Matrix::translation(20, 5));
    EXPECT_EQ(c.getPixel32(25, 10), 0xFFFF0000u);
    EXPECT_EQ(c.getPixel32(5, 5), 0u);    // where the square would be without the matrix
    EXPECT_EQ(c.getPixel32(35, 10), 0u);  // past its right edge
}

TEST(Canvas, DrawCanvasScaledWithAndWithoutSmoothing) {
    Canvas src(2, 1, true, 0);
    src.setPixel32(0, 0, 0xFF000000);
    src.setPixel32(1, 0, 0xFFFFFFFF);
    Canvas sharp(8, 4, true, 0);
    // Each source pixel grows to a 4 x 4 block, so columns 0 to 3 are black and 4 to 7 white, with
    // the seam between 3 and 4.
    sharp.draw(src, Matrix::scaling(4, 4), false);
    EXPECT_EQ(sharp.getPixel32(3, 1), 0xFF000000u);
    EXPECT_EQ(sharp.getPixel32(4, 1), 0xFFFFFFFFu);
    Canvas smooth(8, 4, true, 0);
    smooth.draw(src, Matrix::scaling(4, 4), true);
    uint32_t mid = smooth.getPixel(4, 1) & 0xff;
    EXPECT_GT(mid, 0x20u);
    EXPECT_LT(mid, 0xF0u);
}

TEST(Canvas, CopyPixelsReplacesAndClipsAtEdges) {
    Canvas src(4, 4, true, 0x8000FF00);
    Canvas dst(4, 4, true, 0xFFFF0000);
    dst.copyPixels(src, {0, 0, 4, 4}, {2, 2});
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFFFF0000u);
    // The copy lands on x and y from 2 to 5, of which only 2 and 3 exist. Blending over opaque red
    // would have left alpha FF.
    EXPECT_EQ(dst.getPixel32(3, 3) >> 24, 0x80u);       // replaced, not blended
    dst.copyPixels(src, {-5, -5, 100, 100}, {-50, 0});  // nothing lands: no crash
}

TEST(Canvas, ColorTransformAndColorMatrix) {
    Canvas c(2, 2, true, 0xFF808080);
    ColorTransform t;
    // Red becomes 0x80 * 0 = 0, green stays 0x80 and blue becomes 0x80 + 127 = 255.
    t.redMultiplier = 0;
    t.blueOffset = 127;
    c.colorTransform({0, 0, 1, 1}, t);
    EXPECT_EQ(c.getPixel32(0, 0), 0xFF0080FFu);
    EXPECT_EQ(c.getPixel32(1, 1), 0xFF808080u);  // outside the rectangle

    ColorMatrix swap;  // red from blue, blue from red
    // Five numbers for each output channel, in the order red, green, blue, alpha. The first row
    // picks the third input, blue, so 11 22 33 turns into 33 22 11.
    swap.m = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    Canvas d(1, 1, true, 0xFF112233);
    d.applyColorMatrix(d.rect(), swap);
    EXPECT_EQ(d.getPixel32(0, 0), 0xFF332211u);
}

TEST(Canvas, DisposedCanvasIsEmptyAndIgnoresDrawing) {
    Canvas c(4, 4);
    c.dispose();
    EXPECT_TRUE(c.disposed());
    EXPECT_EQ(c.width(), 0);
    c.draw(*redSquare());
    c.fillRect({0, 0, 4, 4}, 0xFFFFFFFF);
    EXPECT_EQ(c.getPixel32(0, 0), 0u);
}

TEST(Canvas, PixelsAreRgbaPremultipliedInMemory) {
    Canvas c(1, 1, true, 0);
    auto s = std::make_shared<ShapeNode>();
    // Half of 255 is 127.5, hence the tolerance of 1. Blue is stored multiplied by alpha, so it is
    // near 128 as well and not 255.
    s->drawing().beginFill(0x0000FF, 0.5);
    s->drawing().drawRect(0, 0, 1, 1);
    c.draw(*s);
    const auto& p = c.pixels().pixels;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    EXPECT_NEAR(p[2], 128, 1);
    EXPECT_NEAR(p[3], 128, 1);
}

TEST(Canvas, DrawingWithSmoothingSmoothsPicturesInTheTree) {
    auto src = std::make_shared<Canvas>(2, 1, true, 0xFF000000);
    src->setPixel32(1, 0, 0xFFFFFFFF);
    struct Case {
        bool own, asked, smoothed;
    };
    // Either the image's own flag or the one given to draw() is enough to smooth the seam at x =
    // 4.
    for (Case c : {Case{false, false, false}, {true, false, true}, {false, true, true}}) {
        Group g;
        auto keep = std::make_shared<ImageNode>(src, c.own);
        keep->setScale(4);
        g.addChild(keep);
        Canvas out(8, 4, true, 0);
        out.draw(g, {}, c.asked);
        uint32_t mid = out.getPixel(4, 1) & 0xff;
        EXPECT_EQ(mid > 0x20 && mid < 0xF0, c.smoothed) << c.own << c.asked;
    }
}

TEST(Canvas, ASizePastTheLargestIsRefusedBeforeAnyMemoryIsTaken) {
    struct Case {
        int width, height;
    };
    // A side of 16385 is refused even with a height of 1. In 16384 x 16384 each side is within the
    // limit, as the last line of the test shows for the width, so the area counts too.
    const Case cases[] = {{432, 1069141}, {16385, 1}, {16384, 16384}, {INT32_MAX, INT32_MAX}};
    for (const auto& c : cases) {
        platform::runtime::LogCapture log;
        Canvas canvas(c.width, c.height, true, 0);
        EXPECT_EQ(canvas.width(), 0) << c.width << " x " << c.height;
        EXPECT_TRUE(canvas.pixels().pixels.empty());
        EXPECT_TRUE(log.contains("is larger than the largest allowed")) << c.width;
        canvas.setPixel32(0, 0, 0xffffffff);
    }
    EXPECT_EQ(Canvas(16384, 2, true, 0).width(), 16384);
}
