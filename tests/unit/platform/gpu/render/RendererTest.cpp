/*
 * Checks how the renderer turns a display tree into draw calls, using a backend that records
 * batches and needs no GL context. Scene pairs a stage with such a renderer: a test fills the
 * stage, draws, and then reads the statistics or the recorded batch keys. The cases cover what
 * joins or splits a batch, when a frame is skipped, how clips and masks enter the render state,
 * and when a filter's canvas is redrawn. Canvas redraws are measured as the growth of the
 * backend's targetFrames() counter over one draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/filters/ColorMatrixFilter.h"
#include "platform/gpu/filters/DisplacementMapFilter.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/gpu/render/Renderer.h"
#include "platform/gpu/texture/TextureAtlas.h"
#include "platform/runtime/Log.h"

namespace platform::gpu {
namespace {

// Each call creates a separate texture source, so two blanks of equal size still cannot share a
// batch.
std::shared_ptr<Texture> blank(int w, int h) {
    return Texture::fromPixelBuffer(media::PixelBuffer(w, h, 0xffffffff));
}

// Takes the batch limit as a parameter, so overflow can be provoked with a handful of quads.
struct Scene {
    explicit Scene(size_t maxQuads = Batcher::kDefaultMaxQuads)
        : renderer(std::make_unique<NullRenderBackend>(), maxQuads) {}

    // Forces the frame, so a repeated draw of an unchanged stage still produces batches to
    // inspect.
    const RenderStats& draw() {
        renderer.render(stage, {0, 0, 100, 100}, true);
        return renderer.stats();
    }
    // The cast holds because the constructor installs a NullRenderBackend; another backend type
    // there would make it undefined behaviour.
    const NullRenderBackend& backend() {
        return static_cast<NullRenderBackend&>(renderer.backend());
    }

    Stage stage{100, 100};
    Renderer renderer;
};

TEST(Batching, OneTextureIsOneDrawCall) {
    Scene s;
    auto t = blank(8, 8);
    for (int i = 0; i < 1000; ++i)
        s.stage.addChild(std::make_shared<Image>(t));
    EXPECT_EQ(s.draw().drawCalls, 1);
    // Four vertices for each of the 1000 images.
    EXPECT_EQ(s.renderer.stats().vertices, 4000);
}

TEST(Batching, AlternatingTexturesBreakEveryBatch) {
    Scene s;
    auto a = blank(8, 8), b = blank(8, 8);
    // Neighbours never share a texture, and grouping them by texture would break the painting
    // order, so each image needs its own call.
    for (int i = 0; i < 1000; ++i)
        s.stage.addChild(std::make_shared<Image>(i % 2 ? a : b));
    EXPECT_EQ(s.draw().drawCalls, 1000);
}

TEST(Batching, FramesOfOneAtlasShareADrawCallAcrossContainers) {
    Scene s;
    TextureAtlas atlas(blank(64, 64));
    for (int i = 0; i < 8; ++i)
        atlas.addRegion("f" + std::to_string(i), {i * 8.0, 0, 8, 8});
    auto layer = std::make_shared<Sprite>();
    s.stage.addChild(layer);
    // The layer is the stage's first child, so its eight images are drawn before the stage's own
    // eight. Stepping out of the container changes no render state and does not end the batch.
    for (auto& frame : atlas.getTextures("f")) {
        layer->addChild(std::make_shared<Image>(frame));
        s.stage.addChild(std::make_shared<Image>(frame));
    }
    EXPECT_EQ(s.draw().drawCalls, 1);
}

TEST(Batching, StateChangesSplitInPaintersOrder) {
    // quad, image, image (add), image (add), quad, hidden image, image
    Scene s;
    auto t = blank(4, 4);
    s.stage.addChild(std::make_shared<Quad>(4, 4));
    s.stage.addChild(std::make_shared<Image>(t));
    auto layer = std::make_shared<Sprite>();
    // The mode is set on the layer only; its two images take it over, as the third batch shows
    // with Add and 8 vertices.
    layer->setBlendMode(BlendMode::Add);
    layer->addChild(std::make_shared<Image>(t));
    layer->addChild(std::make_shared<Image>(t));
    s.stage.addChild(layer);
    s.stage.addChild(std::make_shared<Quad>(4, 4));
    // Has a texture of its own, so it would show up as a sixth batch if it were drawn.
    auto hidden = std::make_shared<Image>(blank(4, 4));
    hidden->setVisible(false);
    s.stage.addChild(hidden);
    auto smooth = std::make_shared<Image>(t);
    smooth->setSmoothing(Smoothing::None);
    s.stage.addChild(smooth);

    EXPECT_EQ(s.draw().drawCalls, 5);
    const auto& b = s.backend().batches();
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0].key.source, nullptr);
    EXPECT_EQ(b[1].key.source, t->source().get());
    EXPECT_EQ(b[2].key.blend, BlendMode::Add);
    EXPECT_EQ(b[2].vertexCount, 8u);
    EXPECT_EQ(b[3].key.source, nullptr);
    EXPECT_EQ(b[4].key.smoothing, Smoothing::None);
}

// A number of quads and the calls they need at ten quads a batch, rounded up: 21 quads need 3.
struct LimitCase {
    int quads;
    int drawCalls;
};

class BufferLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(BufferLimitTest, OverflowingBatchIsSplit) {
    constexpr size_t kLimit = 10;
    Scene s(kLimit);
    auto t = blank(4, 4);
    for (int i = 0; i < GetParam().quads; ++i)
        s.stage.addChild(std::make_shared<Image>(t));
    EXPECT_EQ(s.draw().drawCalls, GetParam().drawCalls);
    EXPECT_EQ(s.renderer.stats().quads, GetParam().quads);
    // No batch may go over 10 * 4 = 40 vertices, which the number of calls alone would not prove.
    for (const auto& b : s.backend().batches())
        EXPECT_LE(b.vertexCount, kLimit * 4);
}

// Covers one below, exactly at and one above the limit, then a second full batch and its overflow.
INSTANTIATE_TEST_SUITE_P(AroundTheLimit, BufferLimitTest,
                         testing::Values(LimitCase{9, 1}, LimitCase{10, 1}, LimitCase{11, 2},
                                         LimitCase{20, 2}, LimitCase{21, 3}));

TEST(Batching, DefaultLimitSplitsAtSixteenBitIndices) {
    Scene s;
    auto t = blank(1, 1);
    // 16-bit indices reach 65536 vertices, which is 16384 quads at four each. One quad more than
    // the default limit must open a second batch.
    for (size_t i = 0; i < Batcher::kDefaultMaxQuads + 1; ++i)
        s.stage.addChild(std::make_shared<Image>(t));
    EXPECT_EQ(s.draw().drawCalls, 2);
    EXPECT_EQ(s.backend().batches()[0].vertexCount, Batcher::kDefaultMaxQuads * 4);
}

TEST(Renderer, UnchangedFramesAreNotRedrawn) {
    Scene s;
    auto q = std::make_shared<Quad>(4, 4);
    s.stage.addChild(q);
    Rectangle vp{0, 0, 100, 100};
    EXPECT_TRUE(s.renderer.render(s.stage, vp));
    EXPECT_FALSE(s.renderer.render(s.stage, vp));
    q->setAlpha(0.5);
    EXPECT_TRUE(s.renderer.render(s.stage, vp));
    // The stage is empty now but has to be drawn once more to wipe the quad away. That frame
    // counts as drawn although it makes no draw call.
    q->removeFromParent();
    EXPECT_TRUE(s.renderer.render(s.stage, vp));
    EXPECT_EQ(s.renderer.stats().drawCalls, 0);
    EXPECT_EQ(s.renderer.stats().framesDrawn, 3u);
    EXPECT_EQ(s.renderer.stats().framesSkipped, 1u);
}

TEST(Renderer, TransparentAndZeroScaleObjectsAreSkipped) {
    Scene s;
    auto a = std::make_shared<Quad>(4, 4);
    // One quad is fully transparent and the other has no height; either would add four vertices if
    // it were not skipped.
    a->setAlpha(0);
    auto b = std::make_shared<Quad>(4, 4);
    b->setScaleY(0);
    s.stage.addChild(a);
    s.stage.addChild(b);
    EXPECT_EQ(s.draw().vertices, 0);
}

TEST(ClipRect, ClipsDrawingBoundsAndHits) {
    Scene s;
    auto box = std::make_shared<Sprite>();
    box->setX(10);
    box->setClipRect(Rectangle{0, 0, 20, 20});
    auto big = std::make_shared<Quad>(50, 50);
    box->addChild(big);
    s.stage.addChild(box);
    s.stage.addChild(std::make_shared<Quad>(5, 5));

    EXPECT_EQ(s.draw().drawCalls, 2);  // the clip is part of the render state
    ASSERT_TRUE(s.backend().batches()[0].key.clip);
    // The key holds the clip in stage coordinates: the box's own (0, 0) moved by its x of 10.
    EXPECT_EQ(*s.backend().batches()[0].key.clip, (Rectangle{10, 0, 20, 20}));
    EXPECT_FALSE(s.backend().batches()[1].key.clip);

    // The child is 50 x 50, but the bounds end at the clip.
    EXPECT_EQ(box->getBounds(&s.stage), (Rectangle{10, 0, 20, 20}));
    // Points are in the box's coordinates. (25, 5) lies on the 50-wide quad but beyond the 20-wide
    // clip, so it hits nothing.
    EXPECT_EQ(box->hitTest({5, 5}, true), big.get());
    EXPECT_EQ(box->hitTest({25, 5}, true), nullptr);

    // A clip without width is empty, not unlimited: the box drops out and only the small quad's
    // call remains.
    box->setClipRect(Rectangle{0, 0, 0, 10});
    EXPECT_EQ(s.draw().drawCalls, 1);  // nothing of the box can show
}

TEST(ClipRect, NestedClipsIntersect) {
    Scene s;
    auto outer = std::make_shared<Sprite>();
    outer->setClipRect(Rectangle{0, 0, 30, 30});
    auto inner = std::make_shared<Sprite>();
    inner->setX(20);
    inner->setClipRect(Rectangle{0, 0, 30, 30});
    inner->addChild(std::make_shared<Quad>(50, 50));
    outer->addChild(inner);
    s.stage.addChild(outer);
    s.draw();
    // On the stage the outer clip ends at x 30 and the inner one starts at x 20, which leaves a
    // strip 10 wide and 30 high.
    EXPECT_EQ(*s.backend().batches()[0].key.clip, (Rectangle{20, 0, 10, 30}));
}

TEST(Renderer, DrawsIntoRenderTargetsOnly) {
    runtime::LogCapture log;
    Scene s;
    Quad q(4, 4);
    // An ordinary texture is refused with a false result and a log message.
    EXPECT_FALSE(s.renderer.drawToTexture(*blank(4, 4), q));
    EXPECT_TRUE(log.contains("render target"));
    // The size is in points and the last argument is the scale: 10.5 * 2 gives 21 native pixels.
    auto target = Texture::makeRenderTarget(10.5, 4, 2);
    EXPECT_EQ(target->source()->nativeWidth(), 21);
    EXPECT_TRUE(s.renderer.drawToTexture(*target, q));
    EXPECT_EQ(s.backend().batches().size(), 1u);
}

TEST(Renderer, DisplacedObjectIsDrawnThroughAReusedCanvas) {
    Scene s;
    auto picture = std::make_shared<Sprite>();
    picture->addChild(std::make_shared<Quad>(30, 20));
    picture->addChild(std::make_shared<Quad>(10, 10));
    auto filter = std::make_shared<DisplacementMapFilter>(blank(30, 20));
    picture->setFilter(filter);
    s.stage.addChild(picture);
    s.draw();
    // The content into the canvas, then the canvas onto the stage.
    ASSERT_EQ(s.backend().batches().size(), 2u);
    // Both child quads go into the canvas in one batch of 2 * 4 vertices.
    EXPECT_EQ(s.backend().batches()[0].vertexCount, 8u);
    const auto& shown = s.backend().batches()[1];
    EXPECT_EQ(shown.key.displacement, filter.get());
    const TextureSource* canvas = shown.key.source;
    EXPECT_EQ(canvas->nativeWidth(), 30);
    // A second frame has to use the same texture source; a different pointer would mean a new
    // canvas for each frame.
    s.draw();
    EXPECT_EQ(s.backend().batches()[1].key.source, canvas);
}

TEST(Renderer, CachedDisplacementRedrawsItsCanvasOnlyAfterAChange) {
    Scene s;
    auto holder = std::make_shared<Sprite>();
    auto picture = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(10, 10);
    inner->addChild(leaf);
    picture->addChild(std::make_shared<Quad>(30, 20));
    picture->addChild(inner);
    holder->addChild(picture);
    s.stage.addChild(holder);
    auto filter = std::make_shared<DisplacementMapFilter>(blank(30, 20));
    filter->setCachesOutput(true);
    picture->setFilter(filter);
    // Draws one frame and returns how many times a texture target was drawn to in it: 0 means that
    // the kept canvas was enough.
    auto canvasDraws = [&] {
        int before = s.backend().targetFrames();
        s.draw();
        // The canvas is shown every frame, drawn or kept.
        const auto& b = s.backend().batches();
        EXPECT_TRUE(std::any_of(b.begin(), b.end(),
                                [&](auto& x) { return x.key.displacement == filter.get(); }));
        return s.backend().targetFrames() - before;
    };
    EXPECT_EQ(canvasDraws(), 1);
    EXPECT_EQ(canvasDraws(), 0) << "unchanged";
    struct Case {
        const char* what;
        std::function<void()> change;
        int draws;
    };
    // The cases run in order on one scene and build on each other: the removal takes out the child
    // added just before, and the last case relies on caching being off. Moves and a new map point
    // reuse the canvas, while a change of content or the holder's scale costs one redraw.
    std::vector<Case> cases = {
        {"a leaf deep inside changes", [&] { leaf->setColor(0xff0000); }, 1},
        {"a child is added", [&] { inner->addChild(std::make_shared<Quad>(2, 2)); }, 1},
        {"a child is removed", [&] { inner->removeChildAt(1); }, 1},
        {"the object moves", [&] { picture->setX(5); }, 0},
        {"its holder moves", [&] { holder->setY(7); }, 0},
        {"its holder scales", [&] { holder->setScale(2); }, 1},
        {"the map point moves",
         [&] {
             filter->setMapPoint({3, 3});
         },
         0},
        {"a sibling outside changes", [&] { s.stage.addChild(std::make_shared<Quad>(1, 1)); }, 0},
        {"caching turned off", [&] { filter->setCachesOutput(false); }, 1},
        {"and stays off", [] {}, 1},
    };
    for (auto& c : cases) {
        c.change();
        EXPECT_EQ(canvasDraws(), c.draws) << c.what;
        // While caching is on, one further frame without a change must cost nothing, so each
        // redraw happens just once.
        if (filter->cachesOutput()) {
            EXPECT_EQ(canvasDraws(), 0) << c.what << ", the frame after";
        }
    }
}

TEST(Renderer, CachedColourMatrixKeepsItsCanvasWhileNothingChanges) {
    Scene s;
    auto picture = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(30, 20);
    picture->addChild(leaf);
    s.stage.addChild(picture);
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->adjustSaturation(-1);
    picture->setFilter(filter);
    auto canvasDraws = [&] {
        int before = s.backend().targetFrames();
        s.draw();
        return s.backend().targetFrames() - before;
    };
    EXPECT_EQ(canvasDraws(), 0) << "not cached: recoloured as drawn";
    // Without caching no canvas is needed: the batch itself points to the filter's own matrix.
    EXPECT_EQ(s.backend().batches().back().key.colorMatrix, &filter->matrix());
    filter->setCachesOutput(true);
    EXPECT_EQ(canvasDraws(), 1);
    // The canvas is shown recoloured; what went into it was not.
    const auto& shown = s.backend().batches().back();
    EXPECT_EQ(shown.key.colorMatrix, &filter->matrix());
    // The canvas is as wide as the 30-point leaf, not the 100-point stage.
    EXPECT_EQ(shown.key.source->nativeWidth(), 30);
    EXPECT_EQ(canvasDraws(), 0);
    picture->setX(4);
    EXPECT_EQ(canvasDraws(), 0) << "moved";
    leaf->setColor(0xff0000);
    EXPECT_EQ(canvasDraws(), 1) << "a leaf changed";
    EXPECT_EQ(canvasDraws(), 0);
}

TEST(Renderer, AFilterTakenOffAndPutBackRedrawsWhatChangedMeanwhile) {
    Scene s;
    auto picture = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(30, 20);
    picture->addChild(quad);
    s.stage.addChild(picture);
    auto filter = std::make_shared<DisplacementMapFilter>(blank(30, 20));
    filter->setCachesOutput(true);
    picture->setFilter(filter);
    s.draw();
    picture->setFilter(nullptr);
    // The colour changes while no filter is attached. Putting the filter back must not bring up
    // the old canvas, so exactly one redraw is expected.
    quad->setColor(0x00ff00);
    picture->setFilter(filter);
    int before = s.backend().targetFrames();
    s.draw();
    EXPECT_EQ(s.backend().targetFrames() - before, 1);
}

TEST(Renderer, MaskedObjectIsDrawnBetweenRaisingAndLoweringTheStencil) {
    Scene s;
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    inner->addChild(std::make_shared<Quad>(5, 5));
    inner->setMask(std::make_shared<Quad>(3, 3));
    outer->addChild(inner);
    outer->setMask(std::make_shared<Quad>(4, 4));
    s.stage.addChild(outer);
    s.stage.addChild(std::make_shared<Quad>(5, 5));
    s.draw();
    using S = BatchKey::Stencil;
    // The level counts the masks in force. The outer mask raises it from 0 to 1 and the inner one
    // from 1 to 2, and the content is tested at 2. The masks are then lowered in reverse order, so
    // the sibling quad is tested at 0 and shows unmasked.
    std::vector<std::pair<S, int>> seen;
    for (const auto& b : s.backend().batches())
        seen.emplace_back(b.key.stencil, b.key.stencilLevel);
    EXPECT_EQ(seen, (std::vector<std::pair<S, int>>{{S::Raise, 0},
                                                    {S::Raise, 1},
                                                    {S::Test, 2},
                                                    {S::Lower, 2},
                                                    {S::Lower, 1},
                                                    {S::Test, 0}}));
}

}  // namespace
}  // namespace platform::gpu
