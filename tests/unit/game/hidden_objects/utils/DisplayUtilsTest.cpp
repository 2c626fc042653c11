/*
 * Checks how pictures are scaled and placed in rectangles, how grid cells are laid out, and how
 * display objects are duplicated. Covering takes the larger of the two side ratios and lets the
 * picture spill over; fitting takes the smaller and leaves room. The alignment code then shares
 * out the difference between the rectangle and the scaled size. The same rules are tried on GPU
 * quads, on native image nodes and on thumbnails drawn into a canvas.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/utils/DisplayUtils.h"
#include "game/hidden_objects/utils/Grid.h"
#include "platform/classic/Group.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextBox.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"

using namespace hidden_objects::utils;
using platform::gpu::Quad;
using platform::gpu::Rectangle;

// One call and its expected matrix: cover or fit, the alignment code, the common scale and the
// offset.
struct FitCase {
    bool cover;
    const char* align;
    double scale, tx, ty;
};

// A 200 x 100 picture into a 100 x 100 square: cover spills sideways, fit leaves room below.
TEST(DisplayUtils, FitIntoRectByEveryAlignmentCode) {
    // Covering uses max(100/200, 100/100) = 1, so 100 units spill sideways: L shifts by 0, C by
    // -50, R by -100. Fitting uses 0.5, giving 100 x 50 with 50 units left below: T shifts by 0, C
    // by 25, B by 50. Codes that are not recognised centre the picture.
    const FitCase cases[] = {
        {true, "C", 1, -50, 0},        {true, "L", 1, 0, 0},      {true, "R", 1, -100, 0},
        {true, "TL", 1, 0, 0},         {true, "T", 1, -50, 0},    {true, "TR", 1, -100, 0},
        {true, "BL", 1, 0, 0},         {true, "B", 1, -50, 0},    {true, "BR", 1, -100, 0},
        {true, "nonsense", 1, -50, 0}, {false, "B", 0.5, 0, 50},  {false, "T", 0.5, 0, 0},
        {false, "C", 0.5, 0, 25},      {false, "BR", 0.5, 0, 50}, {false, "TL", 0.5, 0, 0},
        {false, "L", 0.5, 0, 25},      {false, "xx", 0.5, 0, 25},
    };
    platform::gpu::Sprite parent;
    auto quad = std::make_shared<Quad>(200, 100);
    parent.addChild(quad);
    Quad& picture = *quad;
    picture.setScale(3);  // the unscaled size counts, not the current one
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cover ? "cover " : "fit ") + c.align);
        auto m = DisplayUtils::fitIntoRect(picture, Rectangle{0, 0, 100, 100}, c.cover, c.align);
        EXPECT_DOUBLE_EQ(m.a, c.scale);
        EXPECT_DOUBLE_EQ(m.d, c.scale);
        EXPECT_DOUBLE_EQ(m.tx, c.tx);
        EXPECT_DOUBLE_EQ(m.ty, c.ty);
    }
}

TEST(DisplayUtils, FitMovesByTheRectangleOrigin) {
    // The scale is min(100/100, 100/200) = 0.5, so the picture becomes 50 x 100. The spare 50
    // units go to its left, on top of the origin's 10, and the full height leaves y at 20.
    auto m = DisplayUtils::fitSizeIntoRect(100, 200, Rectangle{10, 20, 100, 100}, false, "R");
    EXPECT_DOUBLE_EQ(m.a, 0.5);
    EXPECT_DOUBLE_EQ(m.tx, 10 + 50);
    EXPECT_DOUBLE_EQ(m.ty, 20);
}

TEST(DisplayUtils, ResizeToFillCoversAndCentres) {
    platform::gpu::Sprite parent;
    auto quad = std::make_shared<Quad>(100, 50);
    parent.addChild(quad);
    Quad& gfx = *quad;
    // max(300/100, 300/50) = 6 gives 600 x 300. Centring puts x at 10 + (300 - 600) / 2 = -140,
    // while the height matches exactly and y stays at 20.
    EXPECT_DOUBLE_EQ(DisplayUtils::resizeToFill(gfx, Rectangle{10, 20, 300, 300}), 6);
    EXPECT_DOUBLE_EQ(gfx.width(), 600);
    EXPECT_DOUBLE_EQ(gfx.height(), 300);
    EXPECT_DOUBLE_EQ(gfx.x(), -140);
    EXPECT_DOUBLE_EQ(gfx.y(), 20);
}

TEST(Grid, CellPositions) {
    Grid grid(3, 4, 50, 50, 5);
    grid.left = 7;
    grid.top = 9;
    struct {
        int index;
        double colsX, colsY, rowsX, rowsY;
    } cases[] = {
        {0, 7, 9, 7, 9},
        {3, 7 + 165, 9, 7, 9},
        {4, 7, 9 + 55, 7, 9 + 55},
        {5, 7 + 55, 9 + 55, 7, 9 + 110},
        {6, 7 + 110, 9 + 55, 7, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_DOUBLE_EQ(grid.getXYviaCols(c.index).x, c.colsX);
        EXPECT_DOUBLE_EQ(grid.getXYviaCols(c.index).y, c.colsY);
        EXPECT_DOUBLE_EQ(grid.getXYviaRows(c.index).x, c.rowsX);
        EXPECT_DOUBLE_EQ(grid.getXYviaRows(c.index).y, c.rowsY);
    }
    EXPECT_EQ(grid.thumbWidth(), 50);
    // With no arguments the padding and cell size are the same 5 and 50 that the grid above passes
    // explicitly.
    Grid defaults;
    EXPECT_EQ(defaults.padding, 5);
    EXPECT_EQ(defaults.elementHeight, 50);
}

TEST(Grid, NoColumnsOrRowsDoesNotDivideByZero) {
    // The results are those of a count of 1: index 2 lies 2 / 1 = 2 lines down, 2 x 55 = 110, and
    // 2 % 1 = 0 leaves the other at the top.
    Grid grid(0, 0);
    EXPECT_DOUBLE_EQ(grid.getXYviaCols(2).y, 110);
    EXPECT_DOUBLE_EQ(grid.getXYviaRows(2).y, 0);
}

// One resize and the size and position it must leave. With shrinkOnly set, the scale may not go
// above 1.
struct ResizeCase {
    bool fill;
    bool shrinkOnly;
    double maskWidth, maskHeight;
    double width, height, x, y;
};

// A 200 x 100 picture into masks at the origin, by cover and by fit, with and without the
// shrink-only limit.
TEST(DisplayUtils, ResizeToFillBitmapAndToFit) {
    // An 800 x 200 mask has ratios 4 and 2. Filling takes 4, so the picture is 800 x 400 and y is
    // (200 - 400) / 2 = -100. With shrinkOnly the scale stops at 1, and the 200 x 100 picture is
    // centred at (300, 50) without covering the mask.
    const ResizeCase cases[] = {
        {true, false, 100, 100, 200, 100, -50, 0}, {true, false, 800, 200, 800, 400, 0, -100},
        {true, true, 800, 200, 200, 100, 300, 50}, {true, true, 50, 50, 100, 50, -25, 0},
        {false, true, 100, 100, 100, 50, 0, 25},   {false, true, 800, 400, 200, 100, 300, 150},
        {false, false, 800, 400, 800, 400, 0, 0},  {false, false, 100, 200, 100, 50, 0, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fill ? "fill " : "fit ") + std::to_string(c.maskWidth) + "x" +
                     std::to_string(c.maskHeight) + (c.shrinkOnly ? " shrink only" : ""));
        // Built anew for each case, because resizing changes the picture's size and position.
        platform::gpu::Sprite parent;
        auto quad = std::make_shared<Quad>(200, 100);
        parent.addChild(quad);
        Quad& picture = *quad;
        if (c.fill) {
            // The returned value is the scale applied, so it equals the new width over the
            // original 200.
            EXPECT_DOUBLE_EQ(
                DisplayUtils::resizeToFillBitmap(picture, c.maskWidth, c.maskHeight, c.shrinkOnly),
                c.width / 200);
        } else {
            DisplayUtils::resizeToFit(picture, c.maskWidth, c.maskHeight, c.shrinkOnly);
        }
        EXPECT_DOUBLE_EQ(picture.width(), c.width);
        EXPECT_DOUBLE_EQ(picture.height(), c.height);
        EXPECT_DOUBLE_EQ(picture.x(), c.x);
        EXPECT_DOUBLE_EQ(picture.y(), c.y);
    }
}

// A picture with a red left half and a blue right half, 40 x 20, as thumbs 20 x 20.
TEST(DisplayUtils, CreateThumbCoversOpaqueBlackAndLeavesTheImageAlone) {
    auto halves = std::make_shared<platform::classic::Canvas>(40, 20, true, 0xFFFF0000);
    halves->fillRect({20, 0, 20, 20}, 0xFF0000FF);
    platform::classic::ImageNode image(halves);
    image.setPosition(7, 9);
    struct {
        const char* align;
        // Covering 20 x 20 keeps the scale at 1 and shows a 20-unit window of the 40. Centred, the
        // window runs from 10 to 30, so the colours meet at thumb column 10, and the samples at 2
        // and 17 fall on either side.
        uint32_t left, right;
    } const cases[] = {
        {"L", 0xFF0000, 0xFF0000}, {"R", 0x0000FF, 0x0000FF}, {"C", 0xFF0000, 0x0000FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        auto thumb = DisplayUtils::createThumb(image, 20, 20, c.align, false);
        ASSERT_NE(thumb->canvas(), nullptr);
        EXPECT_EQ(thumb->canvas()->width(), 20);
        EXPECT_FALSE(thumb->canvas()->transparent());
        EXPECT_EQ(thumb->canvas()->getPixel(2, 10), c.left);
        EXPECT_EQ(thumb->canvas()->getPixel(17, 10), c.right);
    }
    // Drawing the thumb must not move the source image.
    EXPECT_DOUBLE_EQ(image.x(), 7);
    platform::classic::ImageNode empty;
    EXPECT_EQ(DisplayUtils::createThumb(empty, 8, 8)->canvas()->getPixel32(4, 4), 0xFF000000u)
        << "nothing to draw leaves the black ground";
}

TEST(DisplayUtils, FitIntoRectReplacesANativeObjectsTransform) {
    // The launch picture's case: 200 x 100 covering 100 x 100 from the top, already scaled.
    auto picture = std::make_shared<platform::classic::ImageNode>(
        std::make_shared<const platform::classic::Canvas>(200, 100));
    // The old scale and rotation are there to be overwritten; if they were combined with the new
    // matrix, the scale would not be 1 nor the rotation 0.
    picture->setScale(3);
    picture->setRotation(30);
    auto m = DisplayUtils::fitIntoRect(*picture, {0, 0, 100, 100}, true, Alignment::TOP);
    EXPECT_DOUBLE_EQ(m.a, 1);
    EXPECT_DOUBLE_EQ(picture->scaleX(), 1);
    EXPECT_DOUBLE_EQ(picture->scaleY(), 1);
    EXPECT_DOUBLE_EQ(picture->rotation(), 0);
    EXPECT_DOUBLE_EQ(picture->x(), -50);
    EXPECT_DOUBLE_EQ(picture->y(), 0);
    // Applied, this fit would scale by 0.25 to 50 x 25 and set x to 0, so the old -50 shows that
    // only the matrix was computed.
    DisplayUtils::fitIntoRect(*picture, {0, 0, 50, 50}, false, Alignment::MIDDLE, false);
    EXPECT_DOUBLE_EQ(picture->x(), -50) << "left alone without applyTransform";
}

TEST(DisplayUtils, DuplicateMakesAnEmptyObjectOfTheSameClassWithTheTargetsLook) {
    using namespace platform::classic;
    auto parent = std::make_shared<Group>();
    auto shape = std::make_shared<ShapeNode>();
    shape->drawing().beginFill(0xFF0000);
    shape->drawing().drawRect(0, 0, 10, 10);
    shape->setPosition(5, 6);
    // The two scales differ so that swapped axes would show up.
    shape->setScaleX(2);
    shape->setScaleY(3);
    shape->setRotation(45);
    shape->setAlpha(0.5);
    GlowEffect glow;
    glow.color = 0x00FF00;
    shape->setEffects({glow});
    parent->addChild(shape);

    auto copy = DisplayUtils::duplicateDisplayObject(*shape, true);
    // The cast succeeds only if the copy really is a ShapeNode, not just some display object.
    ASSERT_NE(std::dynamic_pointer_cast<ShapeNode>(copy), nullptr);
    EXPECT_EQ(copy->x(), 5);
    EXPECT_EQ(copy->y(), 6);
    EXPECT_EQ(copy->scaleX(), 2);
    EXPECT_EQ(copy->scaleY(), 3);
    EXPECT_EQ(copy->rotation(), 45);
    EXPECT_EQ(copy->alpha(), 0.5);
    EXPECT_EQ(copy->effects().size(), 1u);
    EXPECT_EQ(copy->contentBounds().width, 0) << "a new object: the drawing is not copied";
    // autoAdd was passed as true, so the copy joins the target's own parent, which now has two
    // children.
    EXPECT_EQ(copy->parent(), parent.get());
    EXPECT_EQ(parent->numChildren(), 2);

    // The temporary text box lives until the end of the full expression, so the reference stays
    // valid during the call.
    EXPECT_EQ(DisplayUtils::duplicateDisplayObject(*std::make_shared<TextBox>())->className(),
              TextBox().className());
    EXPECT_EQ(DisplayUtils::duplicateDisplayObject(*parent)->parent(), nullptr)
        << "without autoAdd it stays unattached";
    auto stage = Stage::create(10, 10);
    // A stage cannot be duplicated; the answer is null, so callers must check for it.
    EXPECT_EQ(DisplayUtils::duplicateDisplayObject(*stage), nullptr);
}
