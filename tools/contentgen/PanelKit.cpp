/*
 * Builds panels as nested JSON nodes; nothing is drawn here. Shapes, texts and fills are plain
 * objects, and card, button and coin combine them into groups whose children are listed from back
 * to front, so shadows come first. Children are placed relative to their group, which lets a
 * finished part be moved by its x and y alone. Sizes and radii of the inner layers are derived
 * from the outer ones.
 */
#include "PanelKit.h"

namespace contentgen::panel {

json group(const std::string& name, json children, double x, double y) {
    return {{"kind", "group"}, {"name", name}, {"x", x}, {"y", y}, {"children", children}};
}

json rect(double x, double y, double w, double h, json fill, double radius, json line) {
    // The radius decides the shape: zero or less gives a plain rectangle without a radius key, and
    // a null line leaves the outline out altogether.
    json r = {{"kind", "shape"}, {"shape", radius > 0 ? "roundRect" : "rect"},
              {"x", x},          {"y", y},
              {"width", w},      {"height", h},
              {"fill", fill}};
    if (radius > 0)
        r["radius"] = radius;
    if (!line.is_null())
        r["line"] = line;
    return r;
}

json ellipse(double x, double y, double w, double h, json fill) {
    return {{"kind", "shape"}, {"shape", "ellipse"}, {"x", x},      {"y", y},
            {"width", w},      {"height", h},        {"fill", fill}};
}

json gradient(const char* top, const char* bottom, double topAlpha, double bottomAlpha) {
    // The inner braces of two plain strings become an array, whereas a list of pairs that each
    // start with a string becomes an object.
    return {{"gradient", "linear"},
            {"colors", {top, bottom}},
            {"alphas", {topAlpha, bottomAlpha}},
            {"angle", 90}};
}

json radial(const char* inner, const char* outer, double innerAlpha, double outerAlpha) {
    return {
        {"gradient", "radial"}, {"colors", {inner, outer}}, {"alphas", {innerAlpha, outerAlpha}}};
}

json solid(const char* colour, double alpha) {
    return {{"color", colour}, {"alpha", alpha}};
}

json line(const char* colour, double thickness, double alpha) {
    return {{"color", colour}, {"thickness", thickness}, {"alpha", alpha}};
}

json text(const std::string& name, const std::string& words, double x, double y, double w, double h,
          double size, const char* colour, bool title, const char* align) {
    json t = {{"kind", "text"},  {"name", name},   {"text", words},    {"x", x},
              {"y", y},          {"width", w},     {"height", h},      {"size", size},
              {"color", colour}, {"align", align}, {"wordWrap", true}, {"multiline", true}};
    // The title face is only italic and carries no bold key; the body face sets both.
    if (title) {
        t["font"] = "Lobster Two";
        t["italic"] = true;
    } else {
        t["font"] = "Lato";
        t["bold"] = t["italic"] = true;
    }
    return t;
}

json card(const std::string& name, double x, double y, double w, double h, const Palette& palette,
          double radius) {
    // Inner layers shrink their radius with their inset: the default 22 gives 14 for the thin
    // inner rim and 12 for the sheen. A radius of 10 or less leaves the sheen with square corners.
    // The inner rim's fill has alpha 0, so just its line shows.
    return group(
        name,
        {rect(6, 10, w, h, solid("#000000", 0.35), radius),
         rect(0, 0, w, h, gradient(palette.top, palette.bottom), radius, line(palette.line, 4)),
         rect(10, 10, w - 20, h - 20, solid("#000000", 0), radius - 8,
              line(palette.line, 1.5, 0.45)),
         rect(14, 8, w - 28, h * 0.22, gradient("#ffffff", "#ffffff", 0.14, 0), radius - 10)},
        x, y);
}

namespace {

// One state of a button. dy moves the body, sheen and caption but not the shadow, so a pressed
// button seems to sink: with dy 3 the body sits 2 above its shadow instead of 5.
json look(const std::string& caption, double w, double h, const char* top, const char* bottom,
          const char* rim, const char* ink, double dy) {
    double r = h / 2;
    return group(
        "", {rect(0, 5, w, h, solid("#000000", 0.35), r),
             rect(0, dy, w, h, gradient(top, bottom), r, line(rim, 2.5)),
             rect(8, dy + 4, w - 16, h * 0.42, gradient("#ffffff", "#ffffff", 0.38, 0.04), r - 6),
             text("", caption, 0, dy + (h - h * 0.46) / 2 - 4, w, h * 0.62, h * 0.4, ink)});
}

}  // namespace

json button(const std::string& name, const std::string& caption, double x, double y, double w,
            double h, const Palette& p) {
    // The three looks have the same size and origin, so the button does not jump between states.
    // Over starts from white, and down uses the bottom colour twice for a flat face.
    return {{"kind", "button"},
            {"name", name},
            {"x", x},
            {"y", y},
            {"up", look(caption, w, h, p.top, p.bottom, p.line, p.caption, 0)},
            {"over", look(caption, w, h, "#ffffff", p.top, p.line, p.caption, 0)},
            {"down", look(caption, w, h, p.bottom, p.bottom, p.line, p.caption, 3)}};
}

json backdrop(double w, double h) {
    return rect(0, 0, w, h, gradient("#04100f", "#000000", 0.55, 0.75));
}

json coin(double x, double y, double size) {
    // All measures are fractions of the size. At 100 the inner disc starts at 18 and is 64 wide,
    // leaving a rim of 18 all round; its gradient runs dark to light, which makes it look sunken.
    return group("",
                 {ellipse(0, size * 0.08, size, size, solid("#6b4a10", 1)),
                  ellipse(0, 0, size, size, radial("#fff2b0", "#d99a1e")),
                  ellipse(size * 0.18, size * 0.18, size * 0.64, size * 0.64,
                          gradient("#f6c64a", "#ffe9a0")),
                  text("", "M", 0, size * 0.2, size, size * 0.6, size * 0.42, "#8a5a0c", true)},
                 x, y);
}

}  // namespace contentgen::panel
