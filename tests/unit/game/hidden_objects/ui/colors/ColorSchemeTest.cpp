/*
 * Loads colour schemes from XML and checks the colours read, the darker shades derived from them
 * and what bad input turns into. Constructing a ColorScheme fills static fields, so the tests read
 * results from the class, and each new scheme replaces the values of the last. For that reason
 * every check must come before the next scheme is built.
 */
#include "game/hidden_objects/ui/colors/ColorScheme.h"

#include <gtest/gtest.h>

#include "game/hidden_objects/ShippedConfig.h"
#include "game/hidden_objects/utils/ColorTool.h"

using hidden_objects::ui::colors::ColorScheme;
using hidden_objects::utils::ColorTool;

namespace {
std::array<int32_t, 3> rgb(uint32_t hex) {
    return ColorTool::convertToRGBfromHex(hex);
}

// Wraps the given elements in the path the scheme reads from, so a test names only the colours it
// cares about.
pugi::xml_document schemeDoc(const std::string& children) {
    pugi::xml_document doc;
    doc.load_string(
        ("<config><ui_colors><colorscheme>" + children + "</colorscheme></ui_colors></config>")
            .c_str());
    return doc;
}
}  // namespace

TEST(ColorScheme, ShippedColoursAndTheirDerivedShades) {
    pugi::xml_document doc;
    doc.load_string(hidden_objects::kShippedConfigXml);
    auto root = doc.child("config");
    ColorScheme scheme(&root);
    EXPECT_EQ(ColorScheme::inst, &scheme);
    EXPECT_EQ(ColorScheme::down_color_darken_percent, 21u);
    EXPECT_EQ(rgb(ColorScheme::main_menu_text_down_color), (std::array<int32_t, 3>{201, 201, 201}));
    EXPECT_EQ(rgb(ColorScheme::menu_btn_bg_down_color), (std::array<int32_t, 3>{13, 82, 90}));
    EXPECT_EQ(rgb(ColorScheme::hint_button_bg_down_color), (std::array<int32_t, 3>{0, 32, 153}));
    EXPECT_EQ(ColorScheme::game_hud_text_shadow_color, 0u);
    EXPECT_EQ(rgb(ColorScheme::main_menu_text_color_locked),
              (std::array<int32_t, 3>{228, 228, 228}));
    EXPECT_DOUBLE_EQ(ColorScheme::overlay_bg_alpha, 0.48);
    // Darkening this strongly ends in plain black: the result stops at 0 and does not wrap round.
    EXPECT_EQ(scheme.getDarkenedColor(ColorScheme::hint_button_bg_color, 85), 0u);
    // The text has no prefix and is not padded to six digits, so the leading zeros are lost.
    EXPECT_EQ(ColorScheme::getHEX(0x0026b3), "26b3");
}

TEST(ColorScheme, SmallAndZeroPercentages) {
    auto one = schemeDoc(
        "<down_color_darken_percent>1</down_color_darken_percent>"
        "<hint_button_bg_color>0xffffff</hint_button_bg_color>");
    auto r1 = one.child("config");
    ColorScheme s1(&r1);
    // 1 / 2 truncates to 0, which stands for the full percentage of 1.
    EXPECT_EQ(rgb(ColorScheme::hint_button_bg_down_color), (std::array<int32_t, 3>{252, 252, 252}));

    // With no percentage given it reads as 0, yet the shade is not an exact copy: 0x158390 is 21,
    // 131, 144 and comes back as 20, 130, 144. White survives unchanged. 16777215 is 0xffffff in
    // decimal, so both notations are read.
    auto zero = schemeDoc(
        "<menu_btn_bg_color>0x158390</menu_btn_bg_color>"
        "<main_menu_text_color>16777215</main_menu_text_color>");
    auto r0 = zero.child("config");
    ColorScheme s0(&r0);
    EXPECT_EQ(rgb(ColorScheme::menu_btn_bg_down_color), (std::array<int32_t, 3>{20, 130, 144}));
    EXPECT_EQ(ColorScheme::main_menu_text_down_color, 0xffffffu);
}

TEST(ColorScheme, UnreadableValuesReadZero) {
    // Three kinds of unusable value: a colour with a leading #, an element given twice, where
    // neither copy wins, and a word in place of a number.
    auto doc = schemeDoc(
        "<menu_text_color>#ffffff</menu_text_color>"
        "<game_prog_bar>0x111111</game_prog_bar><game_prog_bar>0x222222</game_prog_bar>"
        "<overlay_bg_alpha>half</overlay_bg_alpha>");
    auto root = doc.child("config");
    ColorScheme scheme(&root);
    EXPECT_EQ(ColorScheme::menu_text_color, 0u);
    EXPECT_EQ(ColorScheme::game_prog_bar, 0u);
    EXPECT_EQ(ColorScheme::overlay_bg_alpha, 0.0);

    // Without a ui_colors element nothing fails; the fields read 0, and so does a shade derived
    // from them.
    pugi::xml_document empty;
    empty.load_string("<config/>");
    auto bare = empty.child("config");
    ColorScheme zeros(&bare);
    EXPECT_EQ(ColorScheme::main_menu_text_down_color, 0u);
    EXPECT_EQ(ColorScheme::menu_btn_bg_alpha, 0.0);
}
