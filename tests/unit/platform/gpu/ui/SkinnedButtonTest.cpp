/*
 * Checks the skinned button's three parts: the HTML label styled by a sheet, the layout of label
 * and icon, and the skin with its touch area. The fixture sets up a 300 x 80 button with a style
 * sheet and a white default format. Colour checks need drawLabel() after setLabel(), because they
 * count pixels in the label's rendered texture. Layout checks read bounds in the button's space
 * and need no drawing.
 */
#include "platform/gpu/ui/SkinnedButton.h"

#include <gtest/gtest.h>

#include "../text/AppFonts.h"
#include "platform/gpu/display/NineSliceImage.h"
#include "platform/gpu/display/Quad.h"

namespace platform::gpu::ui {
namespace {

using classic::text::StyleTable;
using classic::text::TextStylePatch;

/// The menu style sheet in small: sizes and colours by selector.
std::shared_ptr<StyleTable> menuStyles() {
    auto sheet = std::make_shared<StyleTable>();
    auto patch = [](double size, uint32_t color) {
        TextStylePatch p;
        p.size = size;
        p.color = color;
        p.font = "Lobster Two";
        return p;
    };
    sheet->setStyle(".primary", patch(40, 0xff0000));
    sheet->setStyle(".regular", patch(20, 0xff0000));
    sheet->setStyle("h1.minigames", patch(30, 0x00ff00));
    sheet->setStyle("p.minigames", patch(12, 0x0000ff));
    return sheet;
}

/// Counts fully opaque pixels of the label near a colour.
int pixelsOf(const SkinnedButton& b, uint32_t rgb) {
    const auto& texture = b.labelField().texture();
    // A label that has not been drawn yet may have no texture and counts as 0 pixels.
    if (!texture)
        return 0;
    const media::PixelBuffer& px = texture->source()->pixels();
    int n = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            uint32_t p = px.getPixel32(x, y);
            bool near = true;
            // Each of the red, green and blue channels must be less than 40 away. White is thus
            // not taken for 0xfedf39: their blue channels differ by 0xff - 0x39 = 198.
            for (int shift : {16, 8, 0})
                near = near && std::abs(int((p >> shift) & 0xff) - int((rgb >> shift) & 0xff)) < 40;
            // Smoothed glyph edges are partly transparent and are left out. The bool adds 1 or 0.
            n += (p >> 24) == 0xff && near;
        }
    return n;
}

class SkinnedButtonTest : public gpu_text_test::AppFontsTest {
protected:
    void SetUp() override {
        button.setStyleSheet(menuStyles());
        text::TextFormat format;
        format.font = "Lobster Two";
        format.size = 16;
        format.color = 0xffffff;
        button.setTextFormat(format);
        button.setSize(300, 80);
    }
    void drawLabel() {
        // labelField() gives const access only, while drawing has to change the label; the cast is
        // for that alone.
        auto& label = const_cast<HtmlLabel&>(button.labelField());
        renderAlone(label);
    }

    SkinnedButton button;
};

TEST_F(SkinnedButtonTest, LabelTakesTheSizeAndColourOfItsClass) {
    EXPECT_EQ(button.className(), "platform.gpu.ui.SkinnedButton");
    EXPECT_EQ(button.labelField().className(), "platform.gpu.ui.HtmlLabel");
    button.setLabel("<span class='regular'>Free Play</span>");
    // Read before drawing: the box is measured as soon as the label is set.
    double regular = button.labelField().box().height;
    drawLabel();
    EXPECT_GT(pixelsOf(button, 0xff0000), 20);
    button.setLabel("<span class='primary'>Free Play</span>");
    // The font size doubles from 20 to 40; asking for 1.6 times the height leaves room for
    // rounding and line spacing.
    EXPECT_GT(button.labelField().box().height, regular * 1.6);
    button.setLabel("<h1 class='minigames'>Pairs</h1><p class='minigames'>Match them</p>");
    drawLabel();
    EXPECT_GT(pixelsOf(button, 0x00ff00), 20);
    EXPECT_GT(pixelsOf(button, 0x0000ff), 5);
    // No red left also shows that the texture was redrawn and holds nothing of the label before.
    EXPECT_EQ(pixelsOf(button, 0xff0000), 0);
    // Coin amounts are coloured with a font tag inside the default format.
    button.setLabel("Earn <font color='#fedf39'>50</font>");
    drawLabel();
    EXPECT_GT(pixelsOf(button, 0xfedf39), 10);
    // "Earn" stands outside the font tag, so it falls back to the white of the text format.
    EXPECT_GT(pixelsOf(button, 0xffffff), 10);
}

TEST_F(SkinnedButtonTest, LabelAndIconAreCentredTogether) {
    button.setLabel("<span class='regular'>Continue</span>");
    Rectangle alone = button.labelField().getBounds(&button);
    // The centre of the 300 x 80 button is (150, 40).
    EXPECT_NEAR(alone.x + alone.width / 2, 150, 0.5);
    EXPECT_NEAR(alone.y + alone.height / 2, 40, 0.5);

    auto icon = std::make_shared<Quad>(20, 30);
    button.setDefaultIcon(icon);
    button.setGap(4);
    Rectangle label = button.labelField().getBounds(&button);
    Rectangle i = icon->getBounds(&button);
    // With no position set, the icon goes to the right of the label after the gap. The pair is
    // centred as one block, and the icon is centred vertically on its own: (80 - 30) / 2 = 25.
    EXPECT_NEAR(i.x, label.right() + 4, 0.01);
    EXPECT_NEAR((label.x + i.right()) / 2, 150, 0.5);
    EXPECT_NEAR(i.y, 25, 0.01);

    button.setIconOffset({5, -3});
    // The offset moves the icon alone: 4 + 5 = 9 past the label, and 25 - 3 = 22 down. The label
    // rectangle read earlier must therefore still hold.
    EXPECT_NEAR(icon->getBounds(&button).x, label.right() + 9, 0.01);
    EXPECT_NEAR(icon->getBounds(&button).y, 22, 0.01);

    button.setIconPosition(SkinnedButton::IconPosition::Left);
    // Cleared so that the next checks see the padding alone.
    button.setIconOffset({0, 0});
    button.setHorizontalAlign(SkinnedButton::Align::Left);
    button.setPaddingLeft(15);
    button.setLabelOffset({0, -10});
    EXPECT_NEAR(icon->getBounds(&button).x, 15, 0.01);
    label = button.labelField().getBounds(&button);
    // Padding 15, icon width 20 and gap 4 put the label at 39. Its own offset of -10 then lifts
    // its centre from 40 to 30.
    EXPECT_NEAR(label.x, 15 + 20 + 4, 0.01);
    EXPECT_NEAR(label.y + label.height / 2, 30, 0.5);
}

TEST_F(SkinnedButtonTest, NineSliceSkinsStretchToTheButton) {
    auto skin = std::make_shared<NineSliceImage>(
        Texture::fromPixelBuffer(media::PixelBuffer(30, 30)), Rectangle{10, 10, 10, 10});
    button.setDefaultSkin(skin);
    EXPECT_DOUBLE_EQ(skin->getBounds(&button).width, 300);
    EXPECT_DOUBLE_EQ(skin->getBounds(&button).height, 80);
    // The skin must follow a later resize too, not just the size at the time it was set.
    button.setSize(120, 50);
    EXPECT_DOUBLE_EQ(skin->getBounds(&button).width, 120);
    // The whole area takes touches, also without a skin under a point.
    EXPECT_EQ(SkinnedButton().hitTest({1, 1}, true), nullptr);
    // (119, 49) is just inside the far corner of the 120 x 50 button, while x = 121 is just past
    // its right edge.
    EXPECT_NE(button.hitTest({119, 49}, true), nullptr);
    EXPECT_EQ(button.hitTest({121, 10}, true), nullptr);
}

}  // namespace
}  // namespace platform::gpu::ui
