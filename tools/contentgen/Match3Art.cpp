/*
 * Draws the board's pictures with cairo, one canvas per picture, and packs them into a single
 * atlas image with its XML. Each helper builds a canvas from nothing and hands over its ownership,
 * so they share no state beyond the colour and side tables that gemFrame looks up by gem.
 * writeMatch3Art goes through five gems of 28 frames, names each picture as it adds it, and writes
 * the atlas last, once everything is in it.
 */
#include "Match3Art.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "Atlas.h"
#include "Canvas.h"
#include "Paint.h"

namespace contentgen {

namespace {

constexpr double kPi = std::numbers::pi;
// A full revolution: gemFrame turns by pi/14 a frame and 28 of those make 2 pi, so frame 27 leads
// back into frame 0. Changing this count alone would break the loop.
constexpr int kFrames = 28;
constexpr int kGemSize = 96;
// One colour and one outline per gem, so that shape tells them apart as well as colour.
constexpr unsigned kGemColours[] = {0xe0344c, 0x2fbf5a, 0x2f7fe0, 0xa54ad8, 0xf0a020};
constexpr int kGemSides[] = {4, 5, 6, 3, 8};

// The first corner points up, because cairo's y axis runs down and the angle starts at -pi/2; four
// sides thus give a diamond standing on its tip.
void polygon(cairo_t* cr, int sides, double r) {
    for (int k = 0; k < sides; ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / sides;
        if (k == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

std::unique_ptr<Canvas> gemFrame(int gem, int k) {
    auto c = std::make_unique<Canvas>(kGemSize, kGemSize);
    cairo_t* cr = c->cr();
    const unsigned colour = kGemColours[gem];
    const double turn = (k - 9) * kPi / 14;
    // The turn is faked by squeezing the width: frame 9 has a cosine of 1 and full width, while
    // frame 16 has turned by pi/2 and would vanish, so 0.15 is the least width kept.
    const double sx = std::max(0.15, std::abs(std::cos(turn)));
    const double r = kGemSize * 0.44;
    cairo_translate(cr, kGemSize / 2.0, kGemSize / 2.0);
    cairo_scale(cr, sx, 1);
    polygon(cr, kGemSides[gem], r);
    cairo_pattern_t* g = cairo_pattern_create_linear(-r, -r, r, r);
    paint::stop(g, 0, paint::shade(colour, 0.55));
    paint::stop(g, 0.45, colour);
    paint::stop(g, 1, paint::shade(colour, -0.45));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, paint::shade(colour, -0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The table facet and a highlight that slides as the gem turns.
    polygon(cr, kGemSides[gem], r * 0.5);
    paint::rgb(cr, paint::shade(colour, 0.3), 0.8);
    cairo_fill(cr);
    cairo_arc(cr, -r * 0.3 + 8 * std::sin(turn), -r * 0.35, r * 0.14, 0, 2 * kPi);
    paint::rgb(cr, 0xffffff, 0.85);
    cairo_fill(cr);
    return c;
}

std::unique_ptr<Canvas> glare(int n) {
    auto c = std::make_unique<Canvas>(n, n);
    cairo_t* cr = c->cr();
    cairo_pattern_t* g =
        cairo_pattern_create_radial(n / 2.0, n / 2.0, 0, n / 2.0, n / 2.0, n / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 1, 0.9, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Four thin rays.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, n / 2.0, 2);
    cairo_line_to(cr, n / 2.0, n - 2);
    cairo_move_to(cr, 2, n / 2.0);
    cairo_line_to(cr, n - 2, n / 2.0);
    cairo_stroke(cr);
    return c;
}

std::unique_ptr<Canvas> header(int w, int h) {
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    paint::verticalGradient(cr, 0, 0, w, h, 0x1f6f78, 0x0b3238);
    paint::rgb(cr, 0x5fe3e6);
    cairo_rectangle(cr, 0, 0, w, 2);
    cairo_rectangle(cr, 0, h - 2, w, 2);
    cairo_fill(cr);
    return c;
}

std::unique_ptr<Canvas> barTile(int w, int h, bool end) {
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    // The end tile is one pixel narrower and fully rounded: at height 48 the radius of 23 is half
    // the shape's 46. The plain tile runs from edge to edge, so copies side by side join without a
    // gap.
    if (end)
        paint::roundedRect(cr, 0, 1, w - 1, h - 2, h / 2.0 - 1);
    else
        cairo_rectangle(cr, 0, 1, w, h - 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    paint::stop(g, 0, 0x9ffcf6);
    paint::stop(g, 0.5, 0x06e6db);
    paint::stop(g, 1, 0x03948c);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

}  // namespace

void writeMatch3Art(const std::filesystem::path& uiDir) {
    Atlas atlas;
    for (int gem = 0; gem < 5; ++gem) {
        for (int k = 0; k < kFrames; ++k) {
            char name[32];
            // Gems count from 1 in the names but from 0 in the tables: gem 0, frame 9 becomes
            // piece1/diamond0009.
            std::snprintf(name, sizeof name, "piece%d/diamond%04d", gem + 1, k);
            atlas.add(name, gemFrame(gem, k));
        }
    }
    atlas.add("glare", glare(48));
    atlas.add("header", header(672, 48));
    atlas.add("bar1", barTile(64, 48, false));
    atlas.add("bar2", barTile(64, 48, true));
    atlas.write(uiDir / "match3Atlas.png", uiDir / "match3Atlas.xml", 2048);
}

}  // namespace contentgen
