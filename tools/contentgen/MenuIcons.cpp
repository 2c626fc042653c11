/*
 * Paints the menu's button pictures with cairo and returns them as pairs of name and canvas, whose
 * ownership passes to the caller. drawMenuIcons feeds a table of names, glyphs and colours through
 * medallion, then adds two price locks and a promotion card. The painters work back to front,
 * since later paint covers earlier paint. They depend on cairo's current path, which a plain fill
 * or stroke uses up and the _preserve forms keep for the next step.
 */
#include "MenuIcons.h"

#include <cmath>
#include <numbers>

#include "GlyphLibrary.h"
#include "Paint.h"

namespace contentgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Starts a sub-path of its own, since cairo_arc would otherwise draw a line from the current point
// to the start of the circle.
void disc(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

void paintGlyph(cairo_t* cr, const Canvas& glyph, double cx, double cy, double alpha = 1) {
    cairo_set_source_surface(cr, glyph.surface(), cx - glyph.width() / 2.0,
                             cy - glyph.height() / 2.0);
    cairo_paint_with_alpha(cr, alpha);
}

// A round medallion in one colour with a white icon-font glyph: a cream rim, a domed face and a
// shine over its upper half.
std::unique_ptr<Canvas> medallion(const GlyphLibrary& glyphs, const char* glyph, unsigned colour) {
    const int n = 256;
    const double c = n / 2.0, rim = n * 0.46, face = n * 0.39;
    auto canvas = std::make_unique<Canvas>(n, n);
    cairo_t* cr = canvas->cr();
    paint::softShadow(cr, c, c + 8, rim + 4, rim + 4, 0.35);
    disc(cr, c, c, rim);
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, c - rim, 0, c + rim);
    paint::stop(ring, 0, 0xfffbee);
    paint::stop(ring, 1, 0xc9b98f);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    disc(cr, c, c, face);
    // The inner circle sits above the centre, at y 78 on a face centred at 128, so the lightest
    // part of the dome lies high, as if lit from above.
    cairo_pattern_t* dome = cairo_pattern_create_radial(c, c - face * 0.5, face * 0.1, c, c, face);
    paint::stop(dome, 0, paint::shade(colour, 0.35));
    paint::stop(dome, 1, paint::shade(colour, -0.3));
    cairo_set_source(cr, dome);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(dome);
    paint::rgb(cr, paint::shade(colour, -0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    auto shadow = glyphs.icon(glyph, int(face * 1.5), 0x000000);
    paintGlyph(cr, *shadow, c + 3, c + 6, 0.35);
    auto white = glyphs.icon(glyph, int(face * 1.5), 0xffffff);
    paintGlyph(cr, *white, c, c);
    // A unit circle under this scale becomes an ellipse reaching about 75 sideways and 42 up and
    // down, from y 41 to 125, just above the middle at 128. cairo_restore brings back the old
    // scale but leaves the path alone, so the ellipse is still there to fill.
    cairo_save(cr);
    cairo_translate(cr, c, c - face * 0.45);
    cairo_scale(cr, face * 0.75, face * 0.42);
    disc(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    return canvas;
}

// A gold padlock with its price on the body.
std::unique_ptr<Canvas> priceLock(const GlyphLibrary& glyphs, const char* price) {
    const int n = 128;
    auto canvas = std::make_unique<Canvas>(n, n);
    cairo_t* cr = canvas->cr();
    paint::softShadow(cr, n / 2.0, n * 0.8, n * 0.42, n * 0.2, 0.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, 13);
    // The arc runs over the top from (37, 46) to (91, 46) and on down the right leg; the left leg
    // is a separate piece. Both legs end at y 62, below the body's top edge at 56, so the body
    // painted later hides their flat ends.
    cairo_arc(cr, n / 2.0, 46, 27, kPi, 2 * kPi);
    cairo_line_to(cr, n / 2.0 + 27, 62);
    cairo_move_to(cr, n / 2.0 - 27, 62);
    cairo_line_to(cr, n / 2.0 - 27, 46);
    paint::rgb(cr, 0x5d676d);
    // Stroking the same path at 13 and then at 7 leaves a dark edge 3 wide on either side of the
    // light metal.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 7);
    paint::rgb(cr, 0xc4cdd2);
    cairo_stroke(cr);
    paint::roundedRect(cr, 12, 56, n - 24, 64, 14);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 56, 0, 120);
    paint::stop(body, 0, 0xfff0a0);
    paint::stop(body, 0.5, 0xf5c400);
    paint::stop(body, 1, 0xc98a00);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    paint::rgb(cr, 0x7a4e00);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    glyphs.centredText(cr, price, "Lato", false, true, 40, n / 2.0, 89);
    paint::rgb(cr, 0x4a2c00);
    cairo_fill(cr);
    return canvas;
}

// A four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r);
    // Both control points fall together near the centre, which pulls the edge inward: with r 20
    // they are 2.4 away on each axis and the middle of the curve passes at 4.3, where a straight
    // edge would pass at 10.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
}

// The studio's other game, as the main menu's product button shows it: its name in gold on a
// night-blue card with sparkles.
std::unique_ptr<Canvas> productCard(const GlyphLibrary& glyphs) {
    const int w = 352, h = 192;
    auto canvas = std::make_unique<Canvas>(w, h);
    cairo_t* cr = canvas->cr();
    paint::roundedRect(cr, 6, 6, w - 12, h - 12, 30);
    cairo_pattern_t* night = cairo_pattern_create_linear(0, 0, 0, h);
    paint::stop(night, 0, 0x3b2a7a);
    paint::stop(night, 1, 0x140c36);
    cairo_set_source(cr, night);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(night);
    paint::rgb(cr, 0xe8b93a);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    const double stars[][3] = {{48, 52, 20}, {300, 46, 14}, {280, 150, 18}, {70, 148, 10}};
    for (const auto& s : stars) {
        sparkle(cr, s[0], s[1], s[2]);
        paint::rgb(cr, 0xfff3b0, 0.9);
        cairo_fill(cr);
    }
    // The name is laid down twice, first 3 to the right and 4 down in translucent black as a
    // shadow, then in gold on top.
    glyphs.centredText(cr, "Glimmerfold", "Lobster Two", false, true, 62, w / 2.0 + 3, h / 2.0 + 4);
    paint::rgb(cr, 0x000000, 0.45);
    cairo_fill(cr);
    glyphs.centredText(cr, "Glimmerfold", "Lobster Two", false, true, 62, w / 2.0, h / 2.0);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, h * 0.3, 0, h * 0.7);
    paint::stop(gold, 0, 0xfff4b0);
    paint::stop(gold, 1, 0xf0a800);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    return canvas;
}

}  // namespace

std::vector<std::pair<std::string, std::unique_ptr<Canvas>>> drawMenuIcons(
    const GlyphLibrary& glyphs) {
    struct Medal {
        const char* name;
        const char* glyph;
        unsigned colour;
    };
    // The glyphs are code points from Unicode's private use area, so they mean something only in
    // the icon font they are drawn from.
    const Medal medals[] = {
        {"diff_easy", "\uF0F4", 0x3c9f52},  {"diff_normal", "\uF017", 0x2f7fc8},
        {"diff_hard", "\uF0E7", 0xcf3f33},  {"diff_practice", "\uF19D", 0x7b52c2},
        {"findByPic", "\uF03E", 0x2f8fb8},  {"findBySil", "\uF007", 0x4c5a66},
        {"findByWord", "\uF031", 0xd0782a}, {"findByRand", "\uF074", 0x9a4bb8},
    };
    std::vector<std::pair<std::string, std::unique_ptr<Canvas>>> icons;
    for (const auto& m : medals)
        icons.emplace_back(m.name, medallion(glyphs, m.glyph, m.colour));
    icons.emplace_back("lock100", priceLock(glyphs, "100"));
    icons.emplace_back("lock200", priceLock(glyphs, "200"));
    icons.emplace_back("glf", productCard(glyphs));
    return icons;
}

}  // namespace contentgen
