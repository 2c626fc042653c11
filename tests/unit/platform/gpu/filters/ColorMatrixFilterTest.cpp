/*
 * Checks the colour matrices that a filter builds up and how the renderer hands them to its
 * batches. Adjustments pile up in one matrix until reset() is called, and apply() works out the
 * resulting colour on the CPU so that it can be compared with known values. The last test draws
 * filtered and unfiltered quads and reads the matrix from each batch's key.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/filters/ColorMatrixFilter.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/gpu/render/Renderer.h"

namespace platform::gpu {
namespace {

std::array<double, 3> apply(const ColorMatrix& m, std::array<double, 3> c) {
    std::array<double, 3> out{};
    // A row holds five numbers: the weights of red, green, blue and alpha, then a constant. Alpha
    // is taken as 1, so its weight is simply added. Nothing is clamped, which is why 0.2
    // brightened by 1 gives 1.2.
    for (int r = 0; r < 3; ++r)
        out[r] = m[r * 5] * c[0] + m[r * 5 + 1] * c[1] + m[r * 5 + 2] * c[2] + m[r * 5 + 3] +
                 m[r * 5 + 4];
    return out;
}

void expectColor(std::array<double, 3> c, double r, double g, double b) {
    EXPECT_NEAR(c[0], r, 1e-3);
    EXPECT_NEAR(c[1], g, 1e-3);
    EXPECT_NEAR(c[2], b, 1e-3);
}

TEST(ColorMatrixFilter, Adjustments) {
    ColorMatrixFilter f;
    EXPECT_TRUE(f.isIdentity());
    f.adjustBrightness(1);
    expectColor(apply(f.matrix(), {0.2, 0, 0}), 1.2, 1, 1);  // white once clamped

    f.reset();
    f.adjustSaturation(-1);
    // Without saturation the three channels become the same weighted sum, and pure red shows its
    // weight of 0.213 in that sum.
    expectColor(apply(f.matrix(), {1, 0, 0}), 0.213, 0.213, 0.213);

    f.reset();
    f.adjustHue(1);  // half a turn leaves greys alone
    expectColor(apply(f.matrix(), {0.4, 0.4, 0.4}), 0.4, 0.4, 0.4);
    // No reset in between: this turn is added to the one above.
    f.adjustHue(1);  // and two of them make a full turn
    expectColor(apply(f.matrix(), {0.9, 0.3, 0.1}), 0.9, 0.3, 0.1);
}

TEST(ColorMatrixFilter, EachAdjustmentAppliesAfterTheEarlierOnes) {
    ColorMatrixFilter a, b;
    a.adjustBrightness(0.5);
    a.adjustContrast(-1);  // flattens everything to mid grey last
    expectColor(apply(a.matrix(), {0.1, 0.7, 0.3}), 0.5, 0.5, 0.5);
    // In the other order the contrast first makes everything 0.5, and the brightness then lifts it
    // to 1. The different result shows that the order of calls matters.
    b.adjustContrast(-1);
    b.adjustBrightness(0.5);
    expectColor(apply(b.matrix(), {0.1, 0.7, 0.3}), 1, 1, 1);
}

TEST(ColorMatrixFilter, FilteredChildrenShareABatchAndNestedFiltersCombine) {
    Stage stage(10, 10);
    auto outer = std::make_shared<Sprite>();
    auto grey = std::make_shared<ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    outer->setFilter(grey);
    outer->addChild(std::make_shared<Quad>(2, 2, 0xff0000));
    outer->addChild(std::make_shared<Quad>(2, 2, 0x00ff00));
    auto inner = std::make_shared<Quad>(2, 2);
    auto bright = std::make_shared<ColorMatrixFilter>();
    bright->adjustBrightness(0.5);
    inner->setFilter(bright);
    outer->addChild(inner);
    stage.addChild(outer);
    stage.addChild(std::make_shared<Quad>(2, 2));

    Renderer renderer(std::make_unique<NullRenderBackend>());
    renderer.render(stage, {0, 0, 10, 10});
    const auto& b = static_cast<NullRenderBackend&>(renderer.backend()).batches();
    // The two greyed quads share a batch, the quad with its own filter needs a second, and the
    // unfiltered one on the stage a third.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].vertexCount, 8u);
    // The key holds the address of the filter's own matrix, so children under the same filter
    // compare equal without looking at the numbers.
    EXPECT_EQ(b[0].key.colorMatrix, &grey->matrix());
    ASSERT_NE(b[1].key.colorMatrix, nullptr);
    // Brightness first, then the container's greying.
    expectColor(apply(*b[1].key.colorMatrix, {0, 0, 0}), 0.5, 0.5, 0.5);
    // The filter ends with its container; a sibling drawn later is back to no matrix.
    EXPECT_EQ(b[2].key.colorMatrix, nullptr);
}

}  // namespace
}  // namespace platform::gpu
