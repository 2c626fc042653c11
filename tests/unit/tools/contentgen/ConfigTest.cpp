// ui/config.xml and the application descriptor, read as the game reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PackFiles.h"
#include "platform/runtime/ApplicationDescriptor.h"

namespace contentgen_test {
namespace {

// Compares each setting with its expected text exactly, so a value written another way, such as
// 5.0 for 5, fails even though the number is the same.
TEST(ConfigTest, ShippedSettingsAreWhereTheGameLooks) {
    auto doc = loadXml("ui/config.xml");
    struct Case {
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"/config/mini_games/@include", "true"},
        {"/config/mini_games/match3/@include", "true"},
        {"/config/mini_games/pairs/@include", "true"},
        {"/config/ui_config/settings/resolution", "hd"},
        {"/config/ui_config/settings/lock_mode", "virtual_currency"},
        {"/config/ui_config/settings/lock_levels", "true"},
        {"/config/ui_config/settings/lock_hints", "true"},
        {"/config/ui_config/settings/num_free_hints", "5"},
        {"/config/ui_config/settings/num_free_levels", "1"},
        {"/config/ui_config/settings/max_cost_per_level_free", "50"},
        {"/config/ui_config/settings/video_awards_win_amount", "50"},
        {"/config/ui_config/settings/ads/showAfterEachXLevels", "1"},
        {"/config/ui_config/settings/ads/useAdVideoButtons", "true"},
        // The pack's body font is wide: at this size the descriptions clear the icons.
        {"/config/ui_config/difficulty/main_font_size", "0.85"},
        {"/config/ui_config/gamePlayMode/label_leading", "-12.15"},
        {"/config/ui_config/story/fun_fact_mode", "false"},
        {"/config/ui_config/story/button_text_size", "38"},
        {"/config/ui_config/overlay/button_label", "1.02"},
        {"/config/ui_config/overlay/modal_alpha", "1"},
        {"/config/ui_config/slots/spins_number", "1.17"},
        {"/config/screens/credits/@include", "false"},
        {"/config/screens/plumcrest_icon/utm_campaign", "moss_lantern"},
        {"/config/ui_colors/colorscheme/down_color_darken_percent", "21"},
        {"/config/ui_colors/colorscheme/hint_button_bg_color", "0x0026b3"},
        {"/config/ui_colors/colorscheme/overlay_bg_alpha", "0.48"},
    };
    for (const auto& c : cases) {
        // select_node gives the first match, either an attribute or an element. A path ending in
        // @include yields an attribute, so "true" comes from attribute(); a path such as
        // settings/resolution yields an element, attribute() is then empty, and the text inside
        // the element, "hd", is taken instead.
        auto found = doc.select_node(c.path);
        // A path that matches nothing ends the test here, since a missing entry would otherwise
        // read as an empty string; a wrong value below is only recorded and the loop goes on.
        ASSERT_TRUE(found) << c.path;
        const std::string text =
            found.attribute() ? found.attribute().as_string() : found.node().text().as_string();
        EXPECT_EQ(text, c.text) << c.path;
    }
    // The main menu's social link is always read, so it must be an address.
    EXPECT_EQ(
        std::string(doc.select_node("/config/screens/facebook_icon/url").node().text().as_string())
            .rfind("https://", 0),
        0u);
    // The shipped file has no auto 3D preview and no cross-promotion.
    EXPECT_FALSE(doc.select_node("/config/ui_config/settings/enable_auto_show_3D"));
    EXPECT_FALSE(doc.select_node("/config/ui_config/cross_promotion"));
}

// Holds each listed entry of the scheme to a single occurrence and to number characters, either
// decimal or hex after 0x. Elements of the scheme outside the list are not looked at.
TEST(ConfigTest, EveryColourOfTheSchemeIsANumber) {
    auto doc = loadXml("ui/config.xml");
    auto scheme = doc.select_node("/config/ui_colors/colorscheme").node();
    ASSERT_TRUE(scheme);
    for (const char* name : {"down_color_darken_percent",
                             "main_menu_text_color",
                             "menu_text_color",
                             "menu_text_color_small",
                             "menu_btn_bg_color",
                             "menu_btn_bg_alpha",
                             "level_select_text_color",
                             "level_select_lock_color",
                             "level_select_bg_color",
                             "level_select_bg_bottom_color",
                             "hint_button_bg_color",
                             "game_hud_text_color",
                             "game_panel_color_overlay",
                             "game_prog_bar",
                             "game_prog_bar_bg",
                             "game_bg_texture_color",
                             "menu_bg_alpha",
                             "menu_bg_color",
                             "overlay_bg_color",
                             "overlay_bg_alpha",
                             "credits_text_color",
                             "story_bg_color",
                             "story_corner_color",
                             "level_select_border_color"}) {
        // The count also catches an absent element, whose range is empty and gives 0.
        auto elements = scheme.children(name);
        // An element written twice reads as 0.
        ASSERT_EQ(std::distance(elements.begin(), elements.end()), 1) << name;
        const std::string text = scheme.child(name).text().as_string();
        // Only a lowercase 0x selects the hex test. 0x0026b3 is searched from index 2, past the
        // prefix, and holds no foreign character; 0.48 goes to the decimal test, which allows
        // digits and the point but no sign.
        const bool hex = text.rfind("0x", 0) == 0;
        // Needed beside the character test, which an empty text would pass because it has no
        // character to object to.
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_TRUE(hex ? text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos
                        : text.find_first_not_of("0123456789.") == std::string::npos)
            << name << " = " << text;
    }
}

// Parses the pack's descriptor and compares its window and build settings as strings, so true and
// 480 are text here, not a flag and a number.
TEST(ConfigTest, DescriptorGivesIdWindowAndBuildSettings) {
    std::string error;
    std::ifstream in(appDir() / platform::runtime::ApplicationDescriptor::kFileName);
    ASSERT_TRUE(in) << "no application descriptor";
    std::stringstream text;
    text << in.rdbuf();
    auto d = platform::runtime::ApplicationDescriptor::parse(text.str(), &error);
    // Fatal because d is dereferenced from here on; the text the parser left in error is printed
    // with the failure.
    ASSERT_TRUE(d) << error;
    EXPECT_FALSE(d->id.empty());
    EXPECT_EQ(d->windowSetting("depthAndStencil"), "true");
    EXPECT_EQ(d->windowSetting("renderMode"), "gpu");
    EXPECT_EQ(d->buildSetting("wid"), "480");
    EXPECT_EQ(d->buildSetting("hei"), "800");
    // Unlike the settings above, which are compared with a text, ctx must give a result that
    // converts to false.
    EXPECT_FALSE(d->buildSetting("ctx")) << "the desktop build uses the desktop store context";
}

}  // namespace
}  // namespace contentgen_test
