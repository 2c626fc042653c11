/*
 * Checks the helpers that build text labels, shadowed labels, pagination circles and gradient
 * quads. The label helpers put what they build into the container they are given, so the tests
 * look both at the returned objects and at the container's children. Fonts and colours come from
 * the shared Config and ColorScheme, which the fixture fills with recognisable values before each
 * test.
 */
#include <gtest/gtest.h>

#include "hidden_objects/Config.h"
#include "hidden_objects/Engine.h"
#include "hidden_objects/utils/DrawUtils.h"
#include "platform/gpu/Sprite.h"

using hidden_objects::Config;
using hidden_objects::ui::colors::ColorScheme;
using hidden_objects::utils::DrawUtils;
using platform::gpu::text::AutoSize;
using platform::gpu::text::HAlign;

namespace {

class DrawUtilsLabels : public ::testing::Test {
protected:
    // Config is reset first so that nothing set earlier shows through. The ColorScheme colours are
    // static and keep these values after TearDown, which resets Config alone.
    void SetUp() override {
        Config::resetInstance();
        Config::getInstance().normalFontName = "Lobster Two";
        Config::getInstance().smallFontName = "Lato";
        ColorScheme::game_hud_text_color = 0xEEEEEE;
        ColorScheme::game_hud_text_shadow_color = 0x111111;
    }
    void TearDown() override { Config::resetInstance(); }

    platform::gpu::Sprite container;
};

}  // namespace

TEST_F(DrawUtilsLabels, ShadowLiesUnderTheFrontCopyAtItsOffset) {
    struct {
        // The shadow lies at the label's position plus offset times scale, cut to whole numbers.
        // Offset 2 at scale 1.5 adds 3, so 10.5 gives 13 and 20.25 gives 23. With offset 0 the row
        // repeats the label's own position, and the checks below expect 10 and 20 for it.
        double offset, scale, shadowX, shadowY;
    } cases[] = {{0, 1, 10.5, 20.25}, {2, 1.5, 13, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        platform::gpu::Sprite box;
        auto front =
            DrawUtils::createTextLabelwShadow(box, 10.5, 20.25, "7", 20, c.scale, c.offset);
        ASSERT_EQ(box.numChildren(), 2);
        // The shadow is added first, so the front copy at index 1 is drawn over it.
        auto* shadow = static_cast<platform::gpu::text::TextField*>(box.getChildAt(0));
        EXPECT_EQ(box.getChildAt(1), front.get());
        EXPECT_DOUBLE_EQ(front->x(), 10.5);
        EXPECT_DOUBLE_EQ(shadow->x(), c.shadowX == 10.5 ? 10 : c.shadowX);
        EXPECT_DOUBLE_EQ(shadow->y(), c.shadowY == 20.25 ? 20 : c.shadowY);
        EXPECT_EQ(shadow->format().color, 0x111111u);
        EXPECT_EQ(front->format().color, 0xEEEEEEu);
        EXPECT_EQ(front->format().hAlign, HAlign::Left);
    }
}

TEST_F(DrawUtilsLabels, ShadowRecordsAndForceWhite) {
    auto small = DrawUtils::createSmallTextLabelwShadow(container, "x", 10, 1.5, 3);
    // 1.5 times 3 is 4.5, of which the record keeps the whole part.
    EXPECT_DOUBLE_EQ(small.shadowOffset.x, 4);
    EXPECT_EQ(small.txt->format().hAlign, HAlign::Right);
    EXPECT_TRUE(small.shadow_txt->batchable());
    auto white = DrawUtils::createNormalTextLabelwShadow(container, "x", 10, 1, 2, true);
    EXPECT_EQ(white.txt->format().color, 0xFFFFFFu);
    EXPECT_EQ(white.shadow_txt->format().color, 0x454545u);
    EXPECT_EQ(white.txt->format().font, "Lobster Two");
    EXPECT_FALSE(white.shadow_txt->batchable());
    EXPECT_TRUE(white.txt->batchable());
    // Two calls, each adding a shadow and a front text.
    EXPECT_EQ(container.numChildren(), 4);
}

TEST_F(DrawUtilsLabels, TitleSizingAndPaginationCircles) {
    auto both = DrawUtils::createTitleLabel(container, 0, 0, 50, "Coins", 20, "bothDirections");
    EXPECT_EQ(both->autoSize(), AutoSize::BothDirections);
    // Without the last argument the title keeps its width of 50 and grows in height.
    auto vertical = DrawUtils::createTitleLabel(container, 0, 0, 50, "Coins", 20);
    EXPECT_EQ(vertical->autoSize(), AutoSize::Vertical);
    EXPECT_TRUE(vertical->format().italic);
    auto ring = DrawUtils::createPaginationCircle(container, 10);
    auto dot = DrawUtils::createPaginationCircle(container, 10, true);
    EXPECT_EQ(ring->text(), "\xEF\x84\x8C");
    EXPECT_EQ(dot->text(), "\xEF\x84\x91");
    EXPECT_FALSE(dot->format().italic);
    EXPECT_DOUBLE_EQ(dot->alpha(), 0.5);
    EXPECT_EQ(dot->format().font, "FontAwesome");
}

TEST_F(DrawUtilsLabels, GradientBackgroundIsNotAdded) {
    auto quad = DrawUtils::createGgradBackground(10, 20, 0x112233, 0x445566);
    // The quad comes back without a parent, so the caller has to add it.
    EXPECT_EQ(quad->parent(), nullptr);
    EXPECT_EQ(quad->vertexColor(1), 0x112233u);
    EXPECT_EQ(quad->vertexColor(2), 0x445566u);
    EXPECT_EQ(quad->vertexColor(3), 0x445566u);
}
