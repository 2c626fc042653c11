/*
 * Draws small scenes with the real GL backend into a 64 x 64 offscreen context and checks the
 * pixels read back. A test fills the fixture's stage, calls draw() and probes single points whose
 * colour follows from the geometry; many then compare the whole picture with a named reference,
 * which also covers what the probes miss. The scenes share a four-colour texture and a disc mask,
 * so a wrong flip, turn or shift shows up as a wrong colour. Content for a render texture has to
 * be drawn into it before the stage that shows it is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fakes/gl/OffscreenGlContext.h"
#include "fakes/gl/PictureCheck.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/filters/ColorMatrixFilter.h"
#include "platform/gpu/filters/DisplacementMapFilter.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/gpu/texture/TextureAtlas.h"
#include "platform/runtime/Random.h"

namespace platform::gpu {
namespace {

using fakes::gl::matchesReference;
using fakes::gl::OffscreenGlContext;

/// Unpremultiplied 0xAARRGGBB of the drawn picture at a point.
uint32_t at(const media::PixelBuffer& p, int x, int y) {
    return p.getPixel32(x, y);
}

/// A 4 x 4 texture: red, green, blue and white 2 x 2 squares.
std::shared_ptr<Texture> fourSquares() {
    media::PixelBuffer px(4, 4);
    const uint32_t colors[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
    // The index picks the square from the halves the texel lies in: (3, 0) gives 0 * 2 + 1 = 1,
    // green, and (0, 3) gives 1 * 2 + 0 = 2, blue.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            px.setPixel32(x, y, colors[(y / 2) * 2 + x / 2]);
    return Texture::fromPixelBuffer(std::move(px));
}

/// The four squares, sharp, 40 x 40 at (12, 12) inside a sprite.
std::shared_ptr<Sprite> squaresPicture() {
    // Each colour becomes a 20 x 20 square: red spans 12 to 31 on both axes, and the right and
    // lower halves begin at 32. Without smoothing the colours do not mix at these borders, so
    // exact comparisons hold close to them.
    auto picture = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(fourSquares());
    image->setSmoothing(Smoothing::None);
    image->setScale(10);
    picture->addChild(image);
    picture->setX(12);
    picture->setY(12);
    return picture;
}

/// A white disc of 40 points on transparency, for masks.
std::shared_ptr<Texture> disc() {
    media::PixelBuffer px(40, 40);
    // The centre 19.5 lies between the two middle texels, which keeps the disc symmetric. Texel
    // (0, 19) is about 19.51 away and belongs to it, while the corner (0, 0) is about 27.6 away
    // and stays transparent.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (std::hypot(x - 19.5, y - 19.5) < 20)
                px.setPixel32(x, y, 0xffffffff);
    return Texture::fromPixelBuffer(std::move(px));
}

// Googletest builds a new fixture for each test, so stage, renderer and GL context carry nothing
// over from one test to the next.
class PixelTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test draws without a
    // context.
    void SetUp() override {
        if (!gl.ok())
            GTEST_FAIL() << "no offscreen GL context: " << gl.error();
    }
    // The final true draws the stage even when nothing has changed since the last frame. Tests
    // that call draw() twice rely on it to see how a kept canvas is shown again.
    media::PixelBuffer draw() {
        renderer.render(stage, {0, 0, 64, 64}, true);
        return gl.readPixels();
    }

    // Has to stay ahead of the renderer: members are built in this order and destroyed in reverse,
    // so the context is there for the whole life of the backend.
    OffscreenGlContext gl{64, 64};
    Stage stage{64, 64, 0x202020};
    Renderer renderer{std::make_unique<GlRenderBackend>()};
};

TEST_F(PixelTest, QuadsWithAlphaAndVertexColours) {
    auto red = std::make_shared<Quad>(24, 24, 0xff0000);
    red->setX(4);
    red->setY(4);
    auto green = std::make_shared<Quad>(24, 24, 0x00ff00);
    green->setX(16);
    green->setY(16);
    green->setAlpha(0.5);
    auto ramp = std::make_shared<Quad>(56, 12);
    ramp->setX(4);
    ramp->setY(48);
    // Corners 0 and 2 form the left edge, 1 and 3 the right, so the ramp starts black on the left.
    // No single point below lies on it; only the reference picture checks it.
    ramp->setVertexColor(0, 0x000000);
    ramp->setVertexColor(2, 0x000000);
    ramp->setVertexAlpha(1, 0.5);
    stage.addChild(red);
    stage.addChild(green);
    stage.addChild(ramp);

    auto p = draw();
    EXPECT_EQ(at(p, 1, 1), 0xff202020u);
    EXPECT_EQ(at(p, 8, 8), 0xffff0000u);
    // Red spans 4 to 27 and green 16 to 39, so (20, 20) lies in both. Half of 255 is 127.5 for
    // either channel, and the tolerance takes in the rounding.
    EXPECT_NEAR((at(p, 20, 20) >> 16) & 0xff, 128, 2);  // half green over red
    EXPECT_NEAR((at(p, 20, 20) >> 8) & 0xff, 128, 2);
    EXPECT_TRUE(matchesReference(p, "gpu/quads"));
}

TEST_F(PixelTest, ImagesScaledRotatedMirroredAndTinted) {
    auto tex = fourSquares();
    auto sharp = std::make_shared<Image>(tex);
    sharp->setSmoothing(Smoothing::None);
    sharp->setScale(6);  // 24 x 24 at (2, 2)
    sharp->setX(2);
    sharp->setY(2);
    auto mirrored = std::make_shared<Image>(tex);
    mirrored->setSmoothing(Smoothing::None);
    // A negative scale draws leftwards from x, so the image covers 38 to 61. Pixel 59 falls in
    // texel column 0 (2.5 / 6) and pixel 40 in column 3 (21.5 / 6).
    mirrored->setScaleX(-6);
    mirrored->setScaleY(6);
    mirrored->setX(62);  // 24 x 24 ending at x 62
    mirrored->setY(2);
    auto turned = std::make_shared<Image>(tex);
    turned->setSmoothing(Smoothing::None);
    turned->setScale(6);
    // The pivot is in texture points, and (2, 2) is the middle of the 4 x 4 image. It turns in
    // place around (16, 46) and still covers 4 to 27 by 34 to 57.
    turned->setPivotX(2);
    turned->setPivotY(2);
    turned->setRotation(std::numbers::pi / 2);
    turned->setX(16);
    turned->setY(46);
    auto tinted = std::make_shared<Image>(tex);
    tinted->setScale(6);
    tinted->setX(36);
    tinted->setY(34);
    tinted->setColor(0x808080);
    // The order matters for the draw call count: the three sharp images share texture and
    // smoothing and follow each other. With the tinted one between them the same scene would need
    // three calls.
    for (auto& i : {sharp, mirrored, turned, tinted})
        stage.addChild(i);

    auto p = draw();
    EXPECT_EQ(at(p, 5, 5), 0xffff0000u);    // top-left red
    EXPECT_EQ(at(p, 22, 22), 0xffffffffu);  // bottom-right white
    EXPECT_EQ(at(p, 59, 5), 0xffff0000u);   // mirrored: red is on the right
    EXPECT_EQ(at(p, 40, 5), 0xff00ff00u);
    // A quarter turn clockwise brings the bottom-left blue to the top-left.
    EXPECT_EQ(at(p, 7, 37), 0xff0000ffu);
    EXPECT_EQ(renderer.stats().drawCalls, 2);  // the tinted one samples smoothly
    EXPECT_TRUE(matchesReference(p, "gpu/images"));
}

TEST_F(PixelTest, AtlasFramesTrimmedAndRotated) {
    // Atlas 8 x 4: the four squares at (0, 0), and the same picture stored turned clockwise
    // at (4, 0).
    media::PixelBuffer px(8, 4);
    // The region is filled from the same pixels as the plain one, so both frames have to look
    // alike once the atlas undoes the turn.
    auto src = fourSquares()->source();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint32_t c = src->pixels().getPixel32(x, y);
            px.setPixel32(x, y, c);
            // For example red at (0, 0) goes to (7, 0) and blue at (0, 3) to (4, 0), the top-left
            // of the stored region.
            px.setPixel32(4 + (3 - y), x, c);  // clockwise: (x, y) -> (h-1-y, x)
        }
    TextureAtlas atlas(Texture::fromPixelBuffer(std::move(px)), R"(<TextureAtlas>
        <SubTexture name="plain" x="0" y="0" width="4" height="4"/>
        <SubTexture name="turned" x="4" y="0" width="4" height="4" rotated="true"/>
        <SubTexture name="trimmed" x="0" y="0" width="2" height="2"
                    frameX="-2" frameY="-2" frameWidth="4" frameHeight="4"/>
    </TextureAtlas>)");
    // The images start at x 2, 23 and 44. Each is 4 * 5 = 20 wide, so a step of 21 leaves one
    // column of background between them.
    int x = 2;
    for (const char* n : {"plain", "turned", "trimmed"}) {
        auto img = std::make_shared<Image>(atlas.getTexture(n));
        img->setSmoothing(Smoothing::None);
        img->setScale(5);
        img->setX(x);
        img->setY(2);
        x += 21;
        stage.addChild(img);
    }
    auto glow = std::make_shared<Quad>(60, 20, 0x404040);
    glow->setBlendMode(BlendMode::Add);
    glow->setX(2);
    glow->setY(30);
    stage.addChild(glow);

    auto p = draw();
    EXPECT_EQ(at(p, 4, 4), 0xffff0000u);
    EXPECT_EQ(at(p, 25, 4), 0xffff0000u);  // the rotated region shows upright
    EXPECT_EQ(at(p, 40, 18), 0xffffffffu);
    EXPECT_EQ(at(p, 45, 4), 0xff202020u);   // trimmed: nothing in the frame's empty part
    // The trimmed region is the 2 x 2 red square, which the negative frame offset places at (2, 2)
    // of a 4 x 4 frame. Scaled by 5 from (44, 2), it starts at (54, 12).
    EXPECT_EQ(at(p, 57, 16), 0xffff0000u);  // the red square sits in the frame's bottom-right
    EXPECT_EQ(at(p, 10, 40), 0xff606060u);  // added onto the background
    // One call for the three images, which share the atlas texture, and one for the untextured
    // additive quad.
    EXPECT_EQ(renderer.stats().drawCalls, 2);
    EXPECT_TRUE(matchesReference(p, "gpu/atlas"));
}

TEST_F(PixelTest, TurnedContainerUnderPerspective) {
    stage.setFieldOfView(0.75);
    auto card = std::make_shared<Container3D>();
    card->setX(32);
    card->setY(32);
    card->setRotationY(0.9);
    auto image = std::make_shared<Image>(fourSquares());
    image->setSmoothing(Smoothing::None);
    image->setScale(10);
    // Half the 40-point size in each direction, so the card turns around its own middle, which
    // sits at the stage's centre.
    image->setX(-20);
    image->setY(-20);
    card->addChild(image);
    stage.addChild(card);

    auto p = draw();
    // All four squares meet at this point, so only its opacity is certain and no colour is
    // expected.
    EXPECT_EQ(at(p, 32, 32) >> 24, 0xffu);
    EXPECT_EQ(at(p, 32, 4), 0xff202020u);  // the turned card is narrower than it is tall
    EXPECT_EQ(at(p, 25, 28), 0xffff0000u);
    EXPECT_EQ(at(p, 38, 36), 0xffffffffu);
    EXPECT_TRUE(matchesReference(p, "gpu/container3d"));
}

TEST_F(PixelTest, ClipRectCutsWhatItHolds) {
    auto box = std::make_shared<Sprite>();
    box->setX(10);
    box->setY(20);
    // The clip is in the box's own coordinates; on the stage it spans x 10 to 39 and y 20 to 39.
    // The probes below sit on both sides of these borders.
    box->setClipRect(Rectangle{0, 0, 30, 20});
    auto big = std::make_shared<Quad>(64, 64, 0x3080ff);
    // The offset cancels the box's position, so the quad would fill the whole stage. Any pixel
    // that escapes the clip therefore shows blue instead of the background.
    big->setX(-10);
    big->setY(-20);
    box->addChild(big);
    stage.addChild(box);
    auto after = std::make_shared<Quad>(8, 8, 0xffff00);
    stage.addChild(after);

    auto p = draw();
    EXPECT_EQ(at(p, 10, 20), 0xff3080ffu);
    EXPECT_EQ(at(p, 39, 39), 0xff3080ffu);
    EXPECT_EQ(at(p, 40, 39), 0xff202020u);
    EXPECT_EQ(at(p, 9, 25), 0xff202020u);
    EXPECT_EQ(at(p, 12, 19), 0xff202020u);
    EXPECT_EQ(at(p, 3, 3), 0xffffff00u);  // drawn after the clip, unclipped
    EXPECT_TRUE(matchesReference(p, "gpu/cliprect"));
}

TEST_F(PixelTest, BlendModes) {
    // Grey bands of 0x808080 in each mode over a red-to-green backdrop.
    auto backdrop = std::make_shared<Quad>(64, 64, 0xff0000);
    backdrop->setVertexColor(1, 0x00ff00);
    backdrop->setVertexColor(3, 0x00ff00);
    stage.addChild(backdrop);
    const BlendMode modes[] = {BlendMode::Normal, BlendMode::Add,   BlendMode::Multiply,
                               BlendMode::Screen, BlendMode::Erase, BlendMode::None};
    // Band i covers y 4 + 10i to 11 + 10i, so row 6 + 10i lies inside it: row 26 for Multiply, row
    // 46 for Erase.
    for (int i = 0; i < 6; ++i) {
        auto band = std::make_shared<Quad>(64, 8, 0x808080);
        band->setY(4 + i * 10);
        band->setBlendMode(modes[i]);
        stage.addChild(band);
    }
    auto p = draw();
    // Reads column 0, where the backdrop is almost pure red; column 63 is the green end.
    auto red = [&](int y) { return (at(p, 0, y) >> 16) & 0xff; };
    EXPECT_NEAR(red(6), 128, 2);                        // normal
    EXPECT_EQ(red(16), 255u);                           // add saturates
    EXPECT_NEAR(red(26), 128, 3);                       // multiply: 255 x 0.5
    EXPECT_NEAR(red(36), 255, 2);                       // screen of full red stays full
    // Screen gives a + b - a * b. With b = 0.5, a red of 1 stays 1, while a red of 0 rises to 0.5,
    // about 128.
    EXPECT_NEAR((at(p, 63, 36) >> 16) & 0xff, 128, 3);  // screen lifts the green side's red
    // Reads the alpha byte directly: rows of 64 pixels with four bytes each, alpha last, so row
    // 46, column 0 has it at byte 11779.
    EXPECT_EQ(p.pixels[(46 * 64) * 4 + 3], 0u);         // erase leaves the pixels transparent
    EXPECT_NEAR(red(56), 128, 2);                       // none replaces
    EXPECT_TRUE(matchesReference(p, "gpu/blendmodes"));
}

TEST_F(PixelTest, ColourMatrixFilters) {
    // The four squares plain, greyed, turned half-way round the hue circle and brightened.
    auto tex = fourSquares();
    // Kind 0 falls through all the conditions and returns an unadjusted filter, which has to leave
    // the colours as they are.
    auto makeFilter = [](int kind) {
        auto f = std::make_shared<ColorMatrixFilter>();
        if (kind == 1)
            f->adjustSaturation(-1);
        if (kind == 2)
            f->adjustHue(1);
        if (kind == 3)
            f->adjustBrightness(0.5);
        return f;
    };
    for (int k = 0; k < 4; ++k) {
        auto img = std::make_shared<Image>(tex);
        img->setSmoothing(Smoothing::None);
        img->setScale(7);
        // The remainder picks the column and the quotient the row, so k = 2 lands at (2, 34). Each
        // image is 28 wide, and the probes, 3 points in from its corner, hit its red square.
        img->setX(2 + (k % 2) * 32);
        img->setY(2 + (k / 2) * 32);
        img->setFilter(makeFilter(k));
        stage.addChild(img);
    }
    auto p = draw();
    EXPECT_EQ(at(p, 5, 5), 0xffff0000u);
    uint32_t grey = at(p, 37, 5);
    EXPECT_EQ((grey >> 16) & 0xff, grey & 0xff);  // red turned grey
    // Red keeps about 0.21 of its intensity as grey: 54 / 255.
    EXPECT_NEAR(grey & 0xff, 54, 2);
    uint32_t turned = at(p, 5, 37);
    EXPECT_LT((turned >> 16) & 0xff, 0x40u);  // red turned towards cyan
    EXPECT_NEAR(turned & 0xff, 109, 3);       // luminance weights keep it dim
    // The full red channel cannot rise further, while green and blue go from 0 to 127.5, rounded
    // to 0x80.
    EXPECT_EQ(at(p, 37, 37), 0xffff8080u);    // red with half of full intensity added
    EXPECT_TRUE(matchesReference(p, "gpu/colormatrix"));
}

TEST_F(PixelTest, DrawnIntoARenderTextureThenShown) {
    auto target = Texture::makeRenderTarget(16, 16);
    // The sprite never joins the stage: drawToTexture takes the object itself, so it can live on
    // the stack.
    Sprite art;
    auto red = std::make_shared<Quad>(8, 8, 0xff0000);
    auto green = std::make_shared<Quad>(8, 8, 0x00ff00);
    green->setX(8);
    green->setY(8);
    art.addChild(red);
    art.addChild(green);
    ASSERT_TRUE(renderer.drawToTexture(*target, art));
    // Lands at (12, 0) to (15, 3), a corner that the red and green squares leave empty. The passed
    // false keeps the earlier content; the red and green probes below would fail if the target
    // were cleared.
    Quad extra(4, 4, 0x0000ff);
    extra.setX(12);
    ASSERT_TRUE(renderer.drawToTexture(*target, extra, false));  // added to what is there

    auto shown = std::make_shared<Image>(target);
    shown->setSmoothing(Smoothing::None);
    shown->setScale(2);
    shown->setX(10);
    shown->setY(10);
    stage.addChild(shown);
    auto p = draw();
    // The target is shown at twice its size from (10, 10), so stage point (40, 12) reads target
    // pixel (15, 1). The differing corners reveal a picture that comes out upside down.
    EXPECT_EQ(at(p, 12, 12), 0xffff0000u);  // top-left stays top-left
    EXPECT_EQ(at(p, 40, 40), 0xff00ff00u);
    EXPECT_EQ(at(p, 40, 12), 0xff0000ffu);
    EXPECT_EQ(at(p, 30, 12), 0xff202020u);  // transparent where nothing was drawn
    EXPECT_TRUE(matchesReference(p, "gpu/rendertexture"));
}

TEST_F(PixelTest, DisplacementMapMovesPixels) {
    // The map's right half has blue 0: there the look-up moves 8 points to the left.
    media::PixelBuffer mapPixels(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            mapPixels.setPixel32(x, y, x < 20 ? 0xff808080 : 0xff808000);
    auto map = Texture::fromPixelBuffer(std::move(mapPixels));
    auto picture = squaresPicture();
    // Blue steers both axes, but the strengths are 16 for x and 0 for y, so nothing moves
    // vertically. Blue 0 is half a range below neutral: (0 - 0.5) * 16 = -8.
    picture->setFilter(std::make_shared<DisplacementMapFilter>(
        map, Point{0, 0}, DisplacementMapFilter::Channel::Blue,
        DisplacementMapFilter::Channel::Blue, 16, 0));
    stage.addChild(picture);

    auto p = draw();
    EXPECT_EQ(at(p, 14, 14), 0xffff0000u);  // the left half stays
    EXPECT_EQ(at(p, 14, 40), 0xff0000ffu);
    // The look-up for x 36 reads x 28, still red, and the one for x 46 reads x 38, already green.
    EXPECT_EQ(at(p, 36, 14), 0xffff0000u);  // red reaches into the right half
    EXPECT_EQ(at(p, 36, 40), 0xff0000ffu);
    EXPECT_EQ(at(p, 46, 14), 0xff00ff00u);
    EXPECT_TRUE(matchesReference(p, "gpu/displacement"));
}

TEST_F(PixelTest, CachedDisplacementShowsTheKeptCanvasUntilAChange) {
    // Blue is 0 everywhere in this map, so the whole picture shifts, not just its right half.
    media::PixelBuffer mapPixels(40, 40, 0xff808000);
    auto picture = squaresPicture();
    auto filter = std::make_shared<DisplacementMapFilter>(
        Texture::fromPixelBuffer(std::move(mapPixels)), Point{0, 0},
        DisplacementMapFilter::Channel::Blue, DisplacementMapFilter::Channel::Blue, 16, 0);
    filter->setCachesOutput(true);
    picture->setFilter(filter);
    stage.addChild(picture);
    auto first = draw();
    // The first draw fills the canvas and this one shows it again; the result must be the same.
    auto kept = draw();
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3)
            ASSERT_EQ(at(kept, x, y), at(first, x, y)) << x << "," << y;
    EXPECT_EQ(at(kept, 36, 14), 0xffff0000u);  // moved 8 points left
    EXPECT_EQ(at(kept, 46, 14), 0xff00ff00u);

    auto spot = std::make_shared<Quad>(10, 10, 0xffff00);
    // The spot covers stage x 32 to 41 before the shift. Pixel 44 reads x 36 and turns yellow,
    // while pixel 36 reads x 28 and stays red, so the canvas was redrawn and displaced again.
    spot->setX(20);
    picture->addChild(spot);
    auto changed = draw();
    EXPECT_EQ(at(changed, 44, 14), 0xffffff00u);
    EXPECT_EQ(at(changed, 36, 14), 0xffff0000u);
}

TEST_F(PixelTest, ShapeMaskThroughTheStencil) {
    auto picture = squaresPicture();
    // The mask follows the picture's coordinates: its centre lands at (32, 32) on the stage and
    // its radius is 20.
    picture->setMask(std::make_shared<Image>(disc()));
    stage.addChild(picture);
    auto after = std::make_shared<Quad>(10, 10, 0xffff00);
    // This quad lies wholly outside the disc, so it would vanish if the mask stayed active after
    // its object.
    after->setX(50);
    after->setY(50);
    stage.addChild(after);

    auto p = draw();
    EXPECT_EQ(at(p, 13, 13), 0xff202020u);  // outside the disc
    EXPECT_EQ(at(p, 25, 25), 0xffff0000u);
    EXPECT_EQ(at(p, 32, 14), 0xff00ff00u);  // the disc's top edge
    EXPECT_EQ(at(p, 48, 48), 0xff202020u);  // the bottom-right corner is cut off ...
    EXPECT_EQ(at(p, 58, 58), 0xffffff00u);  // ... while what follows is not masked
    EXPECT_TRUE(matchesReference(p, "gpu/mask"));
}

TEST_F(PixelTest, MaskAndDisplacementOnOneObject) {
    // The displacement of the test above, seen only through a disc.
    media::PixelBuffer mapPixels(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            mapPixels.setPixel32(x, y, x < 20 ? 0xff808080 : 0xff808000);
    auto picture = squaresPicture();
    picture->setFilter(std::make_shared<DisplacementMapFilter>(
        Texture::fromPixelBuffer(std::move(mapPixels)), Point{0, 0},
        DisplacementMapFilter::Channel::Blue, DisplacementMapFilter::Channel::Blue, 16, 0));
    // The mask cuts the displaced result and is not displaced itself. At (46, 14) the disc is
    // already passed, although the look-up point (38, 14) lies inside it; a mask shifted along
    // with the picture would let green through there.
    picture->setMask(std::make_shared<Image>(disc()));
    stage.addChild(picture);

    auto p = draw();
    EXPECT_EQ(at(p, 36, 14), 0xffff0000u);  // displaced red, inside the disc
    EXPECT_EQ(at(p, 36, 40), 0xff0000ffu);
    EXPECT_EQ(at(p, 46, 14), 0xff202020u);  // displaced green, cut by the disc
    EXPECT_EQ(at(p, 13, 13), 0xff202020u);
    EXPECT_EQ(at(p, 48, 48), 0xff202020u);
    EXPECT_TRUE(matchesReference(p, "gpu/mask_displaced"));
}

TEST_F(PixelTest, MasksInsideARenderTextureAndAFilterCanvas) {
    // Left: an orange square drawn into a render texture through a mask of its left half.
    auto target = Texture::makeRenderTarget(24, 24);
    Sprite art;
    art.addChild(std::make_shared<Quad>(24, 24, 0xff8000));
    // Masks here work while drawing goes to a texture, not to the window, and a stencil belongs to
    // the framebuffer being drawn to. The target therefore needs one of its own.
    art.setMask(std::make_shared<Quad>(12, 24));
    ASSERT_TRUE(renderer.drawToTexture(*target, art));
    auto shown = std::make_shared<Image>(target);
    shown->setX(4);
    shown->setY(4);
    stage.addChild(shown);
    // Right: a displaced sprite (by nothing) holding a green square masked to its top half.
    auto holder = std::make_shared<Sprite>();
    holder->setX(36);
    holder->setY(4);
    holder->setFilter(std::make_shared<DisplacementMapFilter>(
        Texture::fromPixelBuffer(media::PixelBuffer(24, 24, 0xff808080)), Point{0, 0},
        DisplacementMapFilter::Channel::Blue, DisplacementMapFilter::Channel::Blue, 1, 0));
    auto inner = std::make_shared<Sprite>();
    inner->addChild(std::make_shared<Quad>(24, 24, 0x00ff00));
    // Masking the top half instead of a side also catches a canvas whose mask and content are
    // flipped against each other.
    inner->setMask(std::make_shared<Quad>(24, 12));
    holder->addChild(inner);
    stage.addChild(holder);

    auto p = draw();
    EXPECT_EQ(at(p, 8, 16), 0xffff8000u);
    EXPECT_EQ(at(p, 22, 16), 0xff202020u);
    EXPECT_EQ(at(p, 48, 8), 0xff00ff00u);
    EXPECT_EQ(at(p, 48, 22), 0xff202020u);
    EXPECT_TRUE(matchesReference(p, "gpu/mask_in_canvas"));
}

TEST_F(PixelTest, CachedColourMatrixShowsTheSamePicture) {
    auto tex = fourSquares();
    std::vector<std::shared_ptr<ColorMatrixFilter>> filters;
    for (int k = 0; k < 4; ++k) {
        auto img = std::make_shared<Image>(tex);
        img->setSmoothing(Smoothing::None);
        img->setScale(7);
        img->setX(2 + (k % 2) * 32);
        img->setY(2 + (k / 2) * 32);
        auto f = std::make_shared<ColorMatrixFilter>();
        f->adjustHue(k * 0.5);  // the first is the identity
        img->setFilter(f);
        filters.push_back(f);
        stage.addChild(img);
    }
    auto direct = draw();
    // Caching is switched on only after the direct picture is taken. The next draw fills the
    // canvases and the one after it reuses them, so both paths are compared with uncached output.
    for (auto& f : filters)
        f->setCachesOutput(true);
    auto drawn = draw();
    auto kept = draw();
    // The bytes may differ by 2, as the way through a canvas can round the colours once more.
    for (const auto* p : {&drawn, &kept})
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_NEAR(p->pixels[(y * 64 + x) * 4 + c],
                                direct.pixels[(y * 64 + x) * 4 + c], 2)
                        << x << "," << y;
}

TEST_F(PixelTest, ALostContextIsRestoredFromTheTextures) {
    // Textures, a shape mask and a kept canvas, drawn before and after the context is lost.
    auto masked = squaresPicture();
    masked->setMask(std::make_shared<Image>(disc()));
    stage.addChild(masked);
    auto kept = std::make_shared<Sprite>();
    auto tinted = std::make_shared<Image>(fourSquares());
    tinted->setScale(4);
    tinted->setColor(0x80ff80);
    kept->addChild(tinted);
    kept->setX(44);
    kept->setY(44);
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->adjustHue(0.5);
    filter->setCachesOutput(true);
    kept->setFilter(filter);
    stage.addChild(kept);
    auto before = draw();

    ASSERT_TRUE(gl.loseAndRestore()) << gl.error();
    // The renderer has to be told before the next frame: GL objects made in the lost context do
    // not exist in the restored one. The render below passes no force flag, so it draws only
    // because of this call.
    renderer.contextLost();
    EXPECT_TRUE(renderer.render(stage, {0, 0, 64, 64})) << "drawn although nothing changed";
    auto after = gl.readPixels();
    // Equality is exact here, since both pictures take the same path through mask, filter and
    // canvas.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(at(after, x, y), at(before, x, y)) << x << "," << y;
    EXPECT_EQ(at(after, 25, 25), 0xffff0000u);
}

}  // namespace
}  // namespace platform::gpu
