#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace contentgen::panel {

using nlohmann::json;

/// Colours of the host's panels: a deep moss green with gold trim and cream type.
struct Palette {
    const char* top;
    const char* bottom;
    const char* line;
    const char* caption;
};
inline constexpr Palette kPanel{"#1f4a46", "#0e2624", "#e2bd62", "#f7edd2"};
inline constexpr Palette kGo{"#8fd45a", "#3f8f27", "#295e18", "#f7edd2"};
inline constexpr Palette kStop{"#d9805f", "#8c3524", "#5c2016", "#f7edd2"};
inline constexpr Palette kCalm{"#7aa6c9", "#35607f", "#233f55", "#f7edd2"};
inline constexpr Palette kGold{"#ffe08a", "#c98e22", "#7d5512", "#4a2f06"};
inline constexpr const char* kCream = "#f7edd2";
inline constexpr const char* kGoldText = "#f3cf6e";
inline constexpr const char* kInk = "#2b1d0e";

json group(const std::string& name, json children = json::array(), double x = 0, double y = 0);
json rect(double x, double y, double w, double h, json fill, double radius = 0,
          json line = nullptr);
json ellipse(double x, double y, double w, double h, json fill);
/// A top-to-bottom gradient.
json gradient(const char* top, const char* bottom, double topAlpha = 1, double bottomAlpha = 1);
json radial(const char* inner, const char* outer, double innerAlpha = 1, double outerAlpha = 1);
json solid(const char* colour, double alpha);
json line(const char* colour, double thickness, double alpha = 1);
/// A text box; the title face is "Lobster Two", the body face "Lato" (bold italic).
json text(const std::string& name, const std::string& words, double x, double y, double w, double h,
          double size, const char* colour, bool title = false, const char* align = "center");
/// A raised panel: a soft shadow, the body, a gold rim and a sheen across its top.
json card(const std::string& name, double x, double y, double w, double h,
          const Palette& palette = kPanel, double radius = 22);
/// A pill button with up, over and down looks and a caption.
json button(const std::string& name, const std::string& caption, double x, double y, double w,
            double h, const Palette& palette);
/// The dimmed backdrop a modal panel stands on.
json backdrop(double w, double h);
/// A round gold coin.
json coin(double x, double y, double size);

}  // namespace contentgen::panel
