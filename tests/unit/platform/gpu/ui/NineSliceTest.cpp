/*
 * Checks how a nine-slice image divides a texture around a stretchable centre and lays the slices
 * out at a given size. Tests build one from a 30 x 20 texture and a grid, call setSize, and read
 * the children's bounds in the image's own space. The cases go from normal stretching through
 * sizes too small for the corners to grids that leave slices empty or reach past the texture.
 */
#include "platform/gpu/ui/NineSlice.h"

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"

// A 30 x 20 texture whose stretchable centre is (10, 5) 10 x 10: corners 10 wide, 5 high.

namespace platform::gpu::ui {
namespace {

std::shared_ptr<Texture> texture30x20() {
    return Texture::fromPixelBuffer(media::PixelBuffer(30, 20, 0xffffffff));
}

Rectangle sliceBounds(const NineSlice& n, int index) {
    return n.getChildAt(index)->getBounds(&n);
}

TEST(NineSlice, CornersKeepTheirSizeAndTheRestStretches) {
    NineSlice n(texture30x20(), {10, 5, 10, 10});
    EXPECT_EQ(n.className(), "platform.gpu.ui.NineSlice");
    ASSERT_EQ(n.numChildren(), 9);
    // The corners take 2 x 10 of the width and 2 x 5 of the height, which leaves 80 x 50 for the
    // centre. Children run row by row from the top left.
    n.setSize(100, 60);
    struct Case {
        int index;
        Rectangle expected;
    };
    const Case cases[] = {
        {0, {0, 0, 10, 5}},  {1, {10, 0, 80, 5}},  {2, {90, 0, 10, 5}},
        {3, {0, 5, 10, 50}}, {4, {10, 5, 80, 50}}, {5, {90, 5, 10, 50}},
        {6, {0, 55, 10, 5}}, {7, {10, 55, 80, 5}}, {8, {90, 55, 10, 5}},
    };
    for (const Case& c : cases) {
        Rectangle b = sliceBounds(n, c.index);
        EXPECT_NEAR(b.x, c.expected.x, 1e-9) << c.index;
        EXPECT_NEAR(b.y, c.expected.y, 1e-9) << c.index;
        EXPECT_NEAR(b.width, c.expected.width, 1e-9) << c.index;
        EXPECT_NEAR(b.height, c.expected.height, 1e-9) << c.index;
    }
    EXPECT_DOUBLE_EQ(n.getBounds(&n).width, 100);
}

TEST(NineSlice, ASizeBelowTheCornersShrinksThemEvenly) {
    NineSlice n(texture30x20(), {10, 5, 10, 10});
    // The corners need 20 x 10, so they are halved to 5 x 2.5 and the centre gets no width.
    n.setSize(10, 5);
    EXPECT_DOUBLE_EQ(sliceBounds(n, 0).width, 5);
    EXPECT_DOUBLE_EQ(sliceBounds(n, 2).x, 5);
    EXPECT_DOUBLE_EQ(sliceBounds(n, 4).width, 0);
    EXPECT_DOUBLE_EQ(sliceBounds(n, 6).y, 2.5);
    EXPECT_DOUBLE_EQ(n.getBounds(&n).width, 10);
}

TEST(NineSlice, AGridOnTheEdgeOrOutsideTheTextureIsKeptWithinIt) {
    runtime::LogCapture log;
    // A slice without area gets no child: both side columns are 0 wide and one row is 0 high,
    // which leaves 1 x 2 children.
    NineSlice edge(texture30x20(), {0, 0, 30, 10});
    EXPECT_EQ(edge.numChildren(), 2);  // only the centre column, top and middle rows
    // Of this 50 x 50 centre at (20, 15) only 10 x 5 lies on the texture.
    NineSlice outside(texture30x20(), {20, 15, 50, 50});
    EXPECT_TRUE(log.contains("grid outside the texture"));
    outside.setSize(60, 40);
    EXPECT_DOUBLE_EQ(outside.getBounds(&outside).width, 60);
    NineSlice none(nullptr, {1, 1, 1, 1});
    EXPECT_EQ(none.numChildren(), 0);
    // Resizing must also work with no children to lay out.
    none.setSize(10, 10);
}

}  // namespace
}  // namespace platform::gpu::ui
