/*
 * Fills the shared interface colours from the configuration and works out the darker and grey
 * shades that depend on them. The constructor reads the base values first and derives the shades
 * second, since the shades use both the base colours and the configured percentage. The colour
 * fields are static, so a new scheme built with a configuration overwrites them for every reader,
 * and they keep their values after the scheme is destroyed.
 */
#include "game/hidden_objects/ui/colors/ColorScheme.h"

#include <cstdio>
#include <vector>

#include "game/hidden_objects/utils/Color.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "game/hidden_objects/utils/SettingText.h"

namespace hidden_objects::ui::colors {

using utils::Color;

namespace {
// The text of the one element of that name in every "ui_colors"/"colorscheme"; a missing or
// repeated element reads as no number, as a list of several elements does not convert.
double readColorNumber(const pugi::xml_node& root, const char* name) {
    // Matches are gathered across all parents, so one element in each of two colorscheme blocks
    // already counts as repeated.
    std::vector<pugi::xml_node> found;
    for (auto colors : root.children("ui_colors"))
        for (auto scheme : colors.children("colorscheme"))
            for (auto e : scheme.children(name))
                found.push_back(e);
    // A missing element gives 0, not NaN, so it also replaces a field's initial value:
    // menu_btn_bg_alpha goes from 0.6 to 0.
    if (found.empty())
        return 0;
    if (found.size() > 1)
        return std::numeric_limits<double>::quiet_NaN();
    return utils::readNumber(found.front().text().as_string());
}

uint32_t readColor(const pugi::xml_node& root, const char* name) {
    return utils::toUint32(readColorNumber(root, name));
}

// Turns NaN into 0, so a repeated alpha element ends up like a missing one. Values are not clamped
// to the range 0 to 1.
double readAlpha(const pugi::xml_node& root, const char* name) {
    double v = readColorNumber(root, name);
    return std::isnan(v) ? 0 : v;
}
}  // namespace

ColorScheme::ColorScheme(const pugi::xml_node* configRoot) {
    inst = this;
    if (configRoot) {
        readColors(*configRoot);
        renderAuxColors();
    }
}

ColorScheme::~ColorScheme() {
    // A newer scheme may have taken over inst; destroying the older one must not clear it.
    if (inst == this)
        inst = nullptr;
}

void ColorScheme::readColors(const pugi::xml_node& r) {
    down_color_darken_percent = readColor(r, "down_color_darken_percent");
    main_menu_text_color = readColor(r, "main_menu_text_color");
    menu_text_color = readColor(r, "menu_text_color");
    menu_text_color_small = readColor(r, "menu_text_color_small");
    menu_btn_bg_color = readColor(r, "menu_btn_bg_color");
    menu_btn_bg_alpha = readAlpha(r, "menu_btn_bg_alpha");
    level_select_text_color = readColor(r, "level_select_text_color");
    level_select_lock_color = readColor(r, "level_select_lock_color");
    level_select_bg_color = readColor(r, "level_select_bg_color");
    level_select_bg_bottom_color = readColor(r, "level_select_bg_bottom_color");
    hint_button_bg_color = readColor(r, "hint_button_bg_color");
    game_hud_text_color = readColor(r, "game_hud_text_color");
    game_panel_color_overlay = readColor(r, "game_panel_color_overlay");
    game_prog_bar = readColor(r, "game_prog_bar");
    game_prog_bar_bg = readColor(r, "game_prog_bar_bg");
    game_bg_texture_color = readColor(r, "game_bg_texture_color");
    menu_bg_alpha = readAlpha(r, "menu_bg_alpha");
    menu_bg_color = readColor(r, "menu_bg_color");
    overlay_bg_color = readColor(r, "overlay_bg_color");
    overlay_bg_alpha = readAlpha(r, "overlay_bg_alpha");
    credits_text_color = readColor(r, "credits_text_color");
    story_bg_color = readColor(r, "story_bg_color");
    story_corner_color = readColor(r, "story_corner_color");
    level_select_border_color = readColor(r, "level_select_border_color");
}

// Has to run again after a base colour or the percentage changes, because the derived fields are
// stored and do not follow by themselves.
void ColorScheme::renderAuxColors() {
    main_menu_text_down_color = getDarkenedColor(main_menu_text_color);
    menu_btn_bg_down_color = getDarkenedColor(menu_btn_bg_color);
    // The hint button darkens less than the other pressed faces: a configured 30 with the
    // coefficient 2 passes 15.
    hint_button_bg_down_color = getDarkenedColor(
        hint_button_bg_color, utils::toInt32(static_cast<double>(down_color_darken_percent) /
                                             darkenButtonBackgroundCoef));
    game_hud_text_shadow_color = getDarkenedColor(game_hud_text_color, shadowDarkenAmountPerc);
    main_menu_text_color_locked = getLockedColor(main_menu_text_color);
}

uint32_t ColorScheme::getDarkenedColor(uint32_t color2Darken, int32_t darkenAmountPerc) const {
    // 0 stands for the configured percentage, so a caller cannot ask for no darkening by passing 0
    // unless that percentage is itself 0.
    double amount = darkenAmountPerc == 0 ? static_cast<double>(down_color_darken_percent)
                                          : static_cast<double>(darkenAmountPerc);
    Color c = Color::fromHex(color2Darken);
    c.darken(amount);
    return c.getHex();
}

uint32_t ColorScheme::getLockedColor(uint32_t color2Darken, int32_t darkenAmountPerc) const {
    double amount = darkenAmountPerc == 0 ? static_cast<double>(down_color_darken_percent)
                                          : static_cast<double>(darkenAmountPerc);
    Color c = Color::fromHex(color2Darken);
    // Half the amount is taken here, after the fallback, so it applies to the configured
    // percentage too: 40 darkens by 20. Dropping the saturation then leaves a grey.
    c.darken(amount / 2);
    c.setSaturation(0);
    return c.getHex();
}

std::string ColorScheme::getHEX(int32_t col) {
    // A 32-bit value needs at most 8 hexadecimal digits and the terminator, so 16 bytes cannot
    // overflow.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", Color::fromHex(static_cast<uint32_t>(col)).getHex());
    return buf;
}

}  // namespace hidden_objects::ui::colors
