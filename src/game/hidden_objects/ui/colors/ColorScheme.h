#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <pugixml.hpp>

namespace hidden_objects::ui::colors {

/// The colours of the game's interface, class-wide so every screen reads them directly.
/// Base colours come from the "colorscheme" element of the configuration; pressed, shadow
/// and locked shades are derived from them by darkening in HSV terms.
class ColorScheme {
public:
    /// The scheme built last.
    static inline ColorScheme* inst = nullptr;

    static inline uint32_t down_color_darken_percent = 0;
    static inline uint32_t level_select_border_color = 0;
    static inline uint32_t main_menu_text_color = 0;
    static inline uint32_t menu_text_color = 0;
    static inline uint32_t menu_text_color_small = 0;
    static inline uint32_t main_menu_text_color_locked = 0;
    static inline uint32_t main_menu_text_outline_color_locked = 0;
    static inline uint32_t menu_btn_bg_color = 0;
    static inline uint32_t menu_btn_bg_down_color = 0;
    static inline double menu_btn_bg_alpha = 0.6;
    static inline uint32_t main_menu_text_down_color = 0;
    static inline uint32_t level_select_text_color = 0;
    static inline uint32_t level_select_lock_color = 0;
    static inline uint32_t level_select_bg_color = 0;
    static inline uint32_t level_select_bg_bottom_color = 0;
    static inline uint32_t hint_button_bg_color = 0;
    static inline uint32_t hint_button_bg_down_color = 0;
    static inline uint32_t game_hud_text_color = 0;
    static inline uint32_t game_hud_text_shadow_color = 0;
    static inline uint32_t game_panel_color_overlay = 0;
    static inline uint32_t game_prog_bar = 0;
    static inline uint32_t game_prog_bar_bg = 0;
    static inline uint32_t game_bg_texture_color = 0;
    static inline uint32_t overlay_bg_color = 0;
    static inline double overlay_bg_alpha = std::numeric_limits<double>::quiet_NaN();
    static inline uint32_t credits_text_color = 0;
    static inline uint32_t story_corner_color = 0;
    static inline uint32_t story_bg_color = 0;
    static inline double menu_bg_alpha = std::numeric_limits<double>::quiet_NaN();
    static inline uint32_t menu_bg_color = 0;

    /// Divides the darkening percentage for the pressed face of the simple button.
    double darkenButtonBackgroundCoef = 2;
    /// The darkening of the HUD text shadow.
    int32_t shadowDarkenAmountPerc = 85;

    /// Becomes `inst`. With the configuration root given, reads the colours inside its
    /// "ui_colors"/"colorscheme" elements and derives the shades; without, changes nothing else.
    explicit ColorScheme(const pugi::xml_node* configRoot = nullptr);
    ~ColorScheme();
    ColorScheme(const ColorScheme&) = delete;
    ColorScheme& operator=(const ColorScheme&) = delete;

    /// Computes the derived shades from the current fields.
    void renderAuxColors();
    /// The colour darkened by that many brightness points (0: by the configured percentage).
    uint32_t getDarkenedColor(uint32_t color2Darken, int32_t darkenAmountPerc = 0) const;
    /// The colour darkened by half the amount and turned grey.
    uint32_t getLockedColor(uint32_t color2Darken, int32_t darkenAmountPerc = 0) const;
    /// Lower-case hexadecimal digits without prefix or leading zeros.
    static std::string getHEX(int32_t col);

private:
    void readColors(const pugi::xml_node& configRoot);
};

}  // namespace hidden_objects::ui::colors
