/*
 * Checks glows, shadows and blurs by sampling pixels at known distances from the edges of one
 * white square. Each test sets the fields it cares about, leaves the rest at their defaults and
 * gets a finished canvas from squareWith(). An effect can be changed and drawn again, which the
 * shadow tests use to step through their flags. Blurred results are mostly held to ranges, while
 * shadows without blur are compared exactly.
 */
#include "platform/classic/Effects.h"

#include <gtest/gtest.h>

#include <memory>

#include "ClassicFixture.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/ShapeNode.h"

using namespace platform::classic;
using classic_test::alphaAt;

namespace {

// A 60 x 60 canvas with a white 20 x 20 square from (20, 20) to (40, 40), drawn with one
// effect. Probe points lie on the row y = 30.
Canvas squareWith(const Effect& effect) {
    ShapeNode s;
    s.drawing().beginFill(0xFFFFFF);
    s.drawing().drawRect(20, 20, 20, 20);
    s.setEffects({effect});
    Canvas c(60, 60, true, 0);
    c.draw(s);
    return c;
}

}  // namespace

TEST(Effects, OuterGlowSurroundsTheShape) {
    GlowEffect glow;
    glow.color = 0xFF0000;
    glow.blurX = glow.blurY = 8;
    Canvas c = squareWith(glow);
    EXPECT_EQ(c.getPixel32(30, 30), 0xFFFFFFFFu);
    // x = 17 is the third pixel outside the left edge, within the glow; x = 5 is well beyond its
    // reach. The glow is partly transparent there, yet its colour reads as pure red.
    EXPECT_GT(alphaAt(c.pixels(), 17, 30), 100);
    EXPECT_EQ(c.getPixel(17, 30), 0xFF0000u);
    EXPECT_EQ(alphaAt(c.pixels(), 5, 30), 0);
}

TEST(Effects, KnockoutGlowRemovesTheShape) {
    GlowEffect glow;
    glow.knockout = true;
    Canvas c = squareWith(glow);
    EXPECT_EQ(alphaAt(c.pixels(), 30, 30), 0);
    EXPECT_GT(alphaAt(c.pixels(), 18, 30), 50);
}

TEST(Effects, InnerGlowStaysInsideTheEdge) {
    GlowEffect glow;
    glow.color = 0x0000FF;
    glow.inner = true;
    glow.blurX = glow.blurY = 8;
    Canvas c = squareWith(glow);
    EXPECT_EQ(alphaAt(c.pixels(), 17, 30), 0);  // nothing outside
    uint32_t edge = c.getPixel(20, 30);
    EXPECT_GT(edge & 0xff, (edge >> 16) & 0xff);   // blue near the inner edge
    EXPECT_EQ(c.getPixel32(30, 30), 0xFFFFFFFFu);  // untouched in the middle
}

TEST(Effects, StrongerAndHigherQualityGlowsReachFarther) {
    GlowEffect weak, strong, smooth;
    weak.blurX = weak.blurY = strong.blurX = strong.blurY = smooth.blurX = smooth.blurY = 8;
    weak.strength = 1, strong.strength = 10, smooth.strength = 1, smooth.quality = 3;
    // Strength is compared close to the edge, at the third pixel out, and quality farther away, at
    // the seventh, where a wider spread shows.
    EXPECT_GT(alphaAt(squareWith(strong).pixels(), 17, 30),
              alphaAt(squareWith(weak).pixels(), 17, 30));
    EXPECT_GT(alphaAt(squareWith(smooth).pixels(), 13, 30),
              alphaAt(squareWith(weak).pixels(), 13, 30));
}

TEST(Effects, DropShadowFallsAtItsAngleAndDistance) {
    ShadowEffect shadow;
    // Moved by 6, the shadow covers x 26 to 46. The square ends at 40, so x = 44 sees the shadow
    // alone.
    shadow.distance = 6;
    shadow.angle = 0;  // to the right
    shadow.blurX = shadow.blurY = 0;
    Canvas c = squareWith(shadow);
    EXPECT_EQ(c.getPixel32(44, 30), 0xFF000000u);
    EXPECT_EQ(alphaAt(c.pixels(), 17, 30), 0);
    EXPECT_EQ(c.getPixel32(30, 30), 0xFFFFFFFFu);  // the shape covers its shadow

    // Angles are in degrees and grow clockwise on the screen, so 90 moves the shadow to y 26 to
    // 46.
    shadow.angle = 90;  // downwards
    Canvas down = squareWith(shadow);
    EXPECT_EQ(down.getPixel32(30, 44), 0xFF000000u);
    EXPECT_EQ(alphaAt(down.pixels(), 44, 30), 0);
}

TEST(Effects, DropShadowHideObjectKnockoutAndInner) {
    ShadowEffect shadow;
    shadow.distance = 6;
    shadow.angle = 0;
    shadow.blurX = shadow.blurY = 0;
    shadow.hideObject = true;
    Canvas hidden = squareWith(shadow);
    EXPECT_EQ(hidden.getPixel32(30, 30), 0xFF000000u);
    // The square began at x = 20 but its shadow begins at 26, so hiding the object leaves x = 22
    // empty.
    EXPECT_EQ(alphaAt(hidden.pixels(), 22, 30), 0);

    shadow.hideObject = false;
    // Knockout cuts the square's area out of the shadow, leaving the strip from x = 40 to 46.
    shadow.knockout = true;
    Canvas knocked = squareWith(shadow);
    EXPECT_EQ(alphaAt(knocked.pixels(), 30, 30), 0);
    EXPECT_EQ(knocked.getPixel32(44, 30), 0xFF000000u);

    shadow.knockout = false;
    // The square moved right by 6 no longer covers x 20 to 26, and that strip inside the edge is
    // what gets shaded.
    shadow.inner = true;
    Canvas inner = squareWith(shadow);
    EXPECT_EQ(inner.getPixel32(22, 30), 0xFF000000u);  // the left inner edge is shaded
    EXPECT_EQ(inner.getPixel32(37, 30), 0xFFFFFFFFu);
    EXPECT_EQ(alphaAt(inner.pixels(), 44, 30), 0);
}

TEST(Effects, BlurSoftensEdges) {
    BlurEffect blur;
    blur.blurX = blur.blurY = 8;
    Canvas c = squareWith(blur);
    int edge = alphaAt(c.pixels(), 20, 30);
    // The edge pixel mixes about equal parts of square and empty canvas, so its alpha lies near
    // the middle of the range. The centre is 10 pixels from every edge and stays full.
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    EXPECT_EQ(alphaAt(c.pixels(), 30, 30), 255);
    BlurEffect none;
    // Quality 0 switches the blur off, so the first pixel outside the square stays empty.
    none.quality = 0;
    EXPECT_EQ(alphaAt(squareWith(none).pixels(), 19, 30), 0);
}

TEST(Effects, HugeBlurValuesAreCapped) {
    BlurEffect blur;
    blur.blurX = blur.blurY = 1e9;
    blur.quality = 3;
    Canvas c = squareWith(blur);  // finishes, draws something faint
    EXPECT_LT(alphaAt(c.pixels(), 30, 30), 255);
}
