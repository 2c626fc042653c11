/*
 * Checks the properties of the text fields and quads that DrawUtils builds, without rendering
 * anything. One fixture uses made-up font settings for colours, positions and alignment; the other
 * loads the game's fonts, because its tests compare measured box heights. Both reset the shared
 * Config before and after each test, and the geometry fixture also puts Engine::SCALE back to 1.
 */
#include <gtest/gtest.h>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/ConfigResources.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "platform/gpu/display/Sprite.h"

using hidden_objects::Config;
using hidden_objects::ui::colors::ColorScheme;
using hidden_objects::utils::DrawUtils;
using platform::gpu::text::AutoSize;
using platform::gpu::text::HAlign;

namespace {

class DrawUtilsLabels : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resetInstance();
        // Two different names let a test tell which of the two fonts a label took.
        Config::getInstance().normalFontName = "Lobster Two";
        Config::getInstance().smallFontName = "Lato";
        ColorScheme::game_hud_text_color = 0xEEEEEE;
        ColorScheme::game_hud_text_shadow_color = 0x111111;
    }
    void TearDown() override { Config::resetInstance(); }

    platform::gpu::Sprite container;
};

}  // namespace

// A shadowed label adds two children: the shadow first, so that it is drawn underneath, then the
// front copy, which is the one returned. The front keeps its fractional position, while the shadow
// lands on whole coordinates.
TEST_F(DrawUtilsLabels, ShadowLiesUnderTheFrontCopyAtItsOffset) {
    struct {
        // The shadow moves by offset times scale and loses its fraction. With offset 2 and scale
        // 1.5 it moves by 3, so 10.5 becomes 13.5 and then 13, and 20.25 becomes 23.25 and then
        // 23.
        double offset, scale, shadowX, shadowY;
    } cases[] = {{0, 1, 10.5, 20.25}, {2, 1.5, 13, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        platform::gpu::Sprite box;
        auto front =
            DrawUtils::createTextLabelwShadow(box, 10.5, 20.25, "7", 20, c.scale, c.offset);
        ASSERT_EQ(box.numChildren(), 2);
        auto* shadow = static_cast<platform::gpu::text::TextField*>(box.getChildAt(0));
        EXPECT_EQ(box.getChildAt(1), front.get());
        EXPECT_DOUBLE_EQ(front->x(), 10.5);
        // The first row of the table holds the unshifted position, so the conditional turns 10.5
        // into the whole 10 that is expected; the next line does the same for 20.25 and 20.
        EXPECT_DOUBLE_EQ(shadow->x(), c.shadowX == 10.5 ? 10 : c.shadowX);
        EXPECT_DOUBLE_EQ(shadow->y(), c.shadowY == 20.25 ? 20 : c.shadowY);
        EXPECT_EQ(shadow->format().color, 0x111111u);
        EXPECT_EQ(front->format().color, 0xEEEEEEu);
        EXPECT_EQ(front->format().hAlign, HAlign::Left);
    }
}

// These two creators return a record with the front text, the shadow text and the offset between
// them, instead of the front text alone.
TEST_F(DrawUtilsLabels, ShadowRecordsAndForceWhite) {
    auto small = DrawUtils::createSmallTextLabelwShadow(container, "x", 10, 1.5, 3);
    // Offset 3 times scale 1.5 is 4.5, and the fraction is dropped.
    EXPECT_DOUBLE_EQ(small.shadowOffset.x, 4);
    EXPECT_EQ(small.txt->format().hAlign, HAlign::Right);
    EXPECT_TRUE(small.shadow_txt->batchable());
    // The last argument forces white text, and the shadow then takes a fixed grey in place of the
    // 0x111111 set in ColorScheme.
    auto white = DrawUtils::createNormalTextLabelwShadow(container, "x", 10, 1, 2, true);
    EXPECT_EQ(white.txt->format().color, 0xFFFFFFu);
    EXPECT_EQ(white.shadow_txt->format().color, 0x454545u);
    EXPECT_EQ(white.txt->format().font, "Lobster Two");
    // The normal-font shadow is left out of batching although its front text is batched; the
    // small-font shadow above is batched.
    EXPECT_FALSE(white.shadow_txt->batchable());
    EXPECT_TRUE(white.txt->batchable());
    // Two labels of two text fields each.
    EXPECT_EQ(container.numChildren(), 4);
}

// A title grows only downwards unless "bothDirections" is passed, which lets its width follow the
// text as well. Titles are italic, but pagination circles are not, and the flag given to
// createPaginationCircle picks a different glyph.
TEST_F(DrawUtilsLabels, TitleSizingAndPaginationCircles) {
    auto both = DrawUtils::createTitleLabel(container, 0, 0, 50, "Coins", 20, "bothDirections");
    EXPECT_EQ(both->autoSize(), AutoSize::BothDirections);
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

// The caller gets a quad without a parent and has to add it to a container itself. Vertex 1 has
// the first colour, while vertices 2 and 3 have the second.
TEST_F(DrawUtilsLabels, GradientBackgroundIsNotAdded) {
    auto quad = DrawUtils::createGgradBackground(10, 20, 0x112233, 0x445566);
    EXPECT_EQ(quad->parent(), nullptr);
    EXPECT_EQ(quad->vertexColor(1), 0x112233u);
    EXPECT_EQ(quad->vertexColor(2), 0x445566u);
    EXPECT_EQ(quad->vertexColor(3), 0x445566u);
}

namespace {

/// Labels measured with the game's own fonts.
class DrawUtilsGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resetInstance();
        hidden_objects::ConfigResources::readFonts(Config::getInstance(), HO_TEST_APP_DIR);
    }
    void TearDown() override {
        hidden_objects::Engine::SCALE = 1;
        Config::resetInstance();
    }
    // Gives the label added most recently, for the creators whose result a test does not keep. The
    // container must not be empty and its last child must be a TextField, as the cast does not
    // check.
    platform::gpu::text::TextField& last() {
        return static_cast<platform::gpu::text::TextField&>(
            *container.getChildAt(container.numChildren() - 1));
    }

    platform::gpu::Sprite container;
};

}  // namespace

TEST_F(DrawUtilsGeometry, SmallLabelsAreWidBoxesWhoseLinesGrowWithTheScaledLeading) {
    // Returns how much the box grows when a second line is added. Subtracting the one-line height
    // removes everything the two boxes have in common, which leaves one line plus its leading.
    auto lineStep = [this](double scale) {
        // SCALE has to be set before the labels are made, since their leading is derived from it
        // on creation.
        hidden_objects::Engine::SCALE = scale;
        auto one = DrawUtils::createSmalLabel(container, 10, 20, 200, "Coins", 16);
        auto two = DrawUtils::createSmalLabel(container, 10, 20, 200, "Coins\nCoins", 16);
        EXPECT_DOUBLE_EQ(one->format().leading, 3 * scale);
        EXPECT_EQ(one->box().width, 200);
        // The height of a single line of size 16 must lie between 16 and 32, so the box neither
        // cuts the line nor leaves room for a second one.
        EXPECT_GT(one->box().height, 16);
        EXPECT_LT(one->box().height, 2 * 16);
        return two->box().height - one->box().height;
    };
    // Leading is 3 at scale 1 and 6 at scale 2, so the two steps differ by 3. The tolerance of 1
    // leaves room for rounding in the measured heights.
    const double atOne = lineStep(1), atTwo = lineStep(2);
    EXPECT_NEAR(atTwo - atOne, 3, 1) << "a second line adds its leading, 3 x SCALE";
    // This is the two-line label made at scale 2; its position is still (10, 20), so SCALE does
    // not move it.
    const auto& label = last();
    EXPECT_DOUBLE_EQ(label.x(), 10);
    EXPECT_DOUBLE_EQ(label.y(), 20);
    EXPECT_EQ(label.format().font, Config::getInstance().smallFontName);
    EXPECT_TRUE(label.format().bold && label.format().italic);
    EXPECT_EQ(label.format().hAlign, HAlign::Center);
    EXPECT_EQ(label.format().vAlign, platform::gpu::text::VAlign::Top);
}

TEST_F(DrawUtilsGeometry, MenuLabelsStartAtOnePointThreeTimesTheSizeAndFollowTheirText) {
    const auto& font = Config::getInstance().normalFontName;
    // The alignment is passed as text, and leaving it out, as the second label does, centres the
    // text.
    DrawUtils::createMenuLabel(container, 5, 6, 150, "Play", 30, font, "left");
    const double oneLine = last().box().height;
    EXPECT_EQ(last().box().width, 150);
    EXPECT_EQ(last().format().hAlign, HAlign::Left);
    EXPECT_EQ(last().format().font, font);
    EXPECT_DOUBLE_EQ(last().x(), 5);
    EXPECT_DOUBLE_EQ(last().y(), 6);
    DrawUtils::createMenuLabel(container, 5, 6, 150, "Play\nPlay", 30, font);
    // A second line of size 30 has to add more than 25, which a box of fixed height could not do.
    EXPECT_GT(last().box().height, oneLine + 25) << "the height follows the text";
    EXPECT_EQ(last().format().hAlign, HAlign::Center);
}

TEST_F(DrawUtilsGeometry, MenuTextWrapsAtItsWidthAndItsHeightFollowsTheText) {
    const auto& font = Config::getInstance().smallFontName;
    const std::string words = "Find every object hidden in the picture before the time runs out";
    auto text = DrawUtils::createMenuText(container, 0, 0, 100, 500, words, 20, font, 4, "right");
    EXPECT_TRUE(text->wordWrap());
    EXPECT_EQ(text->box().width, 100);
    EXPECT_LT(text->box().height, 500) << "the hei argument does not hold";
    EXPECT_GT(text->box().height, 4 * 20) << "the words wrap onto several lines";
    EXPECT_DOUBLE_EQ(text->format().leading, 4);
    EXPECT_EQ(text->format().hAlign, HAlign::Right);
    // At four times the width the same words need fewer lines, so the box must come out lower.
    auto wider = DrawUtils::createMenuText(container, 0, 0, 400, 500, words, 20, font, 4);
    EXPECT_LT(wider->box().height, text->box().height);
}
