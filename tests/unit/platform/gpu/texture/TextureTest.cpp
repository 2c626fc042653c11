/*
 * Checks the way from stored pixels to drawn vertices: textures and nested or turned regions of
 * them, atlases read from XML, and the images and batches that draw them. Most drawing tests pass
 * one object to drawAlone and examine the vertices it returns, four for each quad. Atlas tests
 * keep a LogCapture alive while the atlas is built, and some of them look in it for the message
 * about bad input. Positions are in points, while texture coordinates run from 0 to 1 over the
 * whole source.
 */
#include <gtest/gtest.h>

#include "../RecordingBackend.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/ImageBatch.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/texture/TextureAtlas.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {
namespace {

// An opaque white texture of w x h pixels; its size in points is that divided by scale.
std::shared_ptr<Texture> blank(int w, int h, double scale = 1) {
    return Texture::fromPixelBuffer(media::PixelBuffer(w, h, 0xffffffff), false, scale);
}

void expectPoint(Point p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(Texture, ScaleTurnsPixelsIntoPoints) {
    auto t = blank(200, 100, 2);
    EXPECT_EQ(t->width(), 100);
    EXPECT_EQ(t->height(), 50);
    EXPECT_EQ(t->source()->nativeWidth(), 200);
    EXPECT_EQ(t->source()->glName(), 0u);  // nothing is uploaded before a draw
}

TEST(Texture, NestedRegionsMapIntoTheSource) {
    auto root = blank(100, 100);
    auto half = Texture::fromTexture(root, {50, 0, 50, 100});
    // The region is given in the coordinates of half, not of root: (0, 50) in half is (50, 50) in
    // root, hence 0.5, 0.5 below.
    auto quarter = Texture::fromTexture(half, {0, 50, 50, 50});
    EXPECT_EQ(quarter->width(), 50);
    expectPoint(quarter->uvToSource().transform({0, 0}), 0.5, 0.5);
    expectPoint(quarter->uvToSource().transform({1, 1}), 1, 1);
}

TEST(Texture, RotatedRegionSwapsSizeAndTurnsCoordinates) {
    // The 30 x 10 picture is stored turned clockwise as 10 x 30 at (20, 0).
    auto root = blank(100, 100);
    // The region is given as stored, 10 wide and 30 high; the texture reports the upright 30 x 10.
    auto t = Texture::fromTexture(root, {20, 0, 10, 30}, {}, true);
    EXPECT_EQ(t->width(), 30);
    EXPECT_EQ(t->height(), 10);
    // The picture's top-left corner is the stored top-right one.
    expectPoint(t->uvToSource().transform({0, 0}), 0.3, 0);
    // Going right along the picture goes down in the store, from (30, 0) to (30, 30), and going
    // down the picture goes left, from x = 30 to x = 20.
    expectPoint(t->uvToSource().transform({1, 0}), 0.3, 0.3);
    expectPoint(t->uvToSource().transform({0, 1}), 0.2, 0);
}

// For a 64 x 64 texture. The walk frames are listed out of name order, one is trimmed, one is
// turned, one reaches past the edge (60 + 10 = 70), and the last has no name.
const char* kAtlasXml = R"(<TextureAtlas imagePath="atlas.png">
  <SubTexture name="walk_10" x="0" y="0" width="10" height="10"/>
  <SubTexture name="walk_02" x="10" y="0" width="10" height="10"/>
  <SubTexture name="walk_01" x="20" y="0" width="8" height="6"
              frameX="-1" frameY="-2" frameWidth="10" frameHeight="10"/>
  <SubTexture name="idle" x="30" y="0" width="10" height="20" rotated="true"/>
  <SubTexture name="outside" x="60" y="60" width="10" height="10"/>
  <SubTexture x="0" y="0" width="10" height="10"/>
</TextureAtlas>)";

TEST(TextureAtlas, ReadsRegionsFramesAndRotation) {
    runtime::LogCapture log;
    TextureAtlas atlas(blank(64, 64), kAtlasXml);
    // The names come out sorted, without the region that does not fit and without the nameless
    // one.
    EXPECT_EQ(atlas.getNames(),
              (std::vector<std::string>{"idle", "walk_01", "walk_02", "walk_10"}));
    EXPECT_TRUE(log.contains("outside"));

    auto trimmed = atlas.getTexture("walk_01");
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->width(), 10);  // keeps its untrimmed size
    EXPECT_EQ(trimmed->regionWidth(), 8);
    // Stored 10 wide and 20 high, so upright it is 20 wide.
    EXPECT_EQ(atlas.getTexture("idle")->width(), 20);
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
}

TEST(TextureAtlas, PrefixGivesFramesInNameOrder) {
    runtime::LogCapture quiet;
    TextureAtlas atlas(blank(64, 64), kAtlasXml);
    auto frames = atlas.getTextures("walk_");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], atlas.getTexture("walk_01"));
    EXPECT_EQ(frames[2], atlas.getTexture("walk_10"));
    EXPECT_TRUE(atlas.getTextures("run").empty());
}

TEST(TextureAtlas, MalformedDescriptionGivesAnEmptyAtlas) {
    runtime::LogCapture log;
    // The XML breaks off inside an attribute: the atlas must still be constructed, with no regions
    // and a message in the log.
    TextureAtlas atlas(blank(8, 8), "<TextureAtlas><SubTexture name=");
    EXPECT_TRUE(atlas.getNames().empty());
    EXPECT_TRUE(log.contains("TextureAtlas"));
}

TEST(Image, TrimmedTextureDrawsInsideItsFrame) {
    runtime::LogCapture quiet;
    TextureAtlas atlas(blank(64, 64), kAtlasXml);
    Image image(atlas.getTexture("walk_01"));
    EXPECT_EQ(image.getBounds(&image), (Rectangle{0, 0, 10, 10}));
    auto v = drawAlone(image);
    ASSERT_EQ(v.size(), 4u);
    // A frame offset of (-1, -2) puts the 8 x 6 region at (1, 2) inside the 10 x 10 frame, so it
    // ends at (9, 8). Vertex 0 is the top left corner and vertex 3 the bottom right.
    EXPECT_FLOAT_EQ(v[0].x, 1);
    EXPECT_FLOAT_EQ(v[0].y, 2);
    EXPECT_FLOAT_EQ(v[3].x, 9);
    EXPECT_FLOAT_EQ(v[3].y, 8);
    EXPECT_FLOAT_EQ(v[0].u, 20.0f / 64);
    EXPECT_FLOAT_EQ(v[3].u, 28.0f / 64);
}

TEST(Image, TintAndAlphaArePremultiplied) {
    Image image(blank(4, 4));
    image.setColor(0xff8000);
    image.setAlpha(0.5);
    auto v = drawAlone(image);
    ASSERT_EQ(v.size(), 4u);
    // Colour is multiplied by alpha and rounded: 255 * 0.5 = 127.5 gives 128, and 128 * 0.5 gives
    // 64.
    EXPECT_EQ(v[0].r, 128);
    EXPECT_EQ(v[0].g, 64);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[0].a, 128);
}

TEST(Image, NegativeScaleMirrors) {
    Sprite parent;
    auto image = std::make_shared<Image>(blank(10, 4));
    parent.addChild(image);
    image->setScaleX(-1);
    // Bounds keep a positive width, so the mirrored image starts at -10; the vertices keep their
    // order instead and run from 0 to -10.
    EXPECT_EQ(image->getBounds(&parent), (Rectangle{-10, 0, 10, 4}));
    auto v = drawAlone(*image);
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[1].x, -10);  // the texture's right edge is on the left
    EXPECT_FLOAT_EQ(v[1].u, 1);
}

TEST(Image, TilingRepeatsAndCutsTheLastTile) {
    Image image(blank(10, 10));
    image.setTiling(25, 10);
    EXPECT_EQ(image.width(), 25);
    auto v = drawAlone(image);
    // Tiles start at 0, 10 and 20. The third owns vertices 8 to 11 and is cut at 25, so its u
    // stops at 5 / 10 = 0.5.
    ASSERT_EQ(v.size(), 12u);  // three tiles
    EXPECT_FLOAT_EQ(v[8].x, 20);
    EXPECT_FLOAT_EQ(v[9].x, 25);
    EXPECT_FLOAT_EQ(v[9].u, 0.5f);
}

TEST(Image, AbsurdTilingDrawsNothing) {
    runtime::LogCapture log;
    Image image(blank(1, 1));
    // Tiles of 1 x 1 would make 1e12 quads here; the image must refuse and log it instead of
    // trying.
    image.setTiling(1e6, 1e6);
    EXPECT_TRUE(drawAlone(image).empty());
    EXPECT_TRUE(log.contains("tiles"));
}

TEST(Image, DisposedTextureDrawsNothing) {
    int before = TextureSource::liveCount();
    {
        auto t = blank(4, 4);
        Image image(t);
        t->dispose();
        EXPECT_TRUE(drawAlone(image).empty());
        // Disposing does not end the source object: t and the image still refer to it, so it
        // counts until both are gone.
        EXPECT_EQ(TextureSource::liveCount(), before + 1);
    }
    EXPECT_EQ(TextureSource::liveCount(), before);
}

TEST(ImageBatch, CopiesQuadsWithTheirPlaceAndDrawsThemTogether) {
    auto texture = blank(10, 10);
    ImageBatch batch;
    {
        // The image is destroyed before the batch is drawn, so the batch must hold copies of its
        // own.
        Image image(texture);
        image.setX(20);
        image.setAlpha(0.5);
        batch.addQuad(image);
        image.setX(40);  // later changes do not show
        batch.addQuad(image);
    }
    Quad plain(5, 5, 0xff0000);
    Matrix moved{1, 0, 0, 1, 0, 30};
    batch.addQuad(plain, &moved);
    EXPECT_EQ(batch.numQuads(), 3);
    // The quads cover x 20 to 30 and 40 to 50 at y 0 to 10, and the moved one covers 0 to 5 at y
    // 30 to 35; together that is 50 x 35.
    EXPECT_EQ(batch.getBounds(&batch), (Rectangle{0, 0, 50, 35}));

    auto v = drawAlone(batch);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].x, 20);
    EXPECT_FLOAT_EQ(v[4].x, 40);
    EXPECT_EQ(v[0].a, 128);
    EXPECT_FLOAT_EQ(v[8].y, 30);
    batch.reset();
    EXPECT_TRUE(drawAlone(batch).empty());
}

}  // namespace
}  // namespace platform::gpu
