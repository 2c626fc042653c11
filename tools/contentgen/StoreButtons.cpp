/*
 * Draws two square store buttons and saves each as a PNG. Both go through one routine that stacks
 * shadow, tile, emblem and badge disc in that order, so they differ only in their two tile colours
 * and in the emblem function passed in. All layers use fixed coordinates on the same 112 pixel
 * square, where the tile sits up and left to leave room for the disc.
 */
#include "StoreButtons.h"

#include <cmath>

#include "Canvas.h"
#include "Paint.h"

namespace contentgen {

namespace {

constexpr double kSize = 112;
// The host lays its badge text over this disc (a box from 65, 70, 40 wide).
constexpr double kBadgeX = 85, kBadgeY = 84, kBadgeR = 19;

void tile(cairo_t* cr, unsigned top, unsigned bottom) {
    // The tile runs from 6 to 98 on both axes, and the gradient spans the same range, so its end
    // colours fall on the tile's edges.
    paint::roundedRect(cr, 6, 6, kSize - 20, kSize - 20, 18);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 6, 0, kSize - 14);
    paint::stop(body, 0, top);
    paint::stop(body, 1, bottom);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 3);
    paint::rgb(cr, 0xf4e3b0);
    cairo_stroke(cr);
}

void giftBox(cairo_t* cr) {
    paint::roundedRect(cr, 24, 38, 48, 36, 4);
    paint::rgb(cr, 0xffd166);
    cairo_fill(cr);
    paint::roundedRect(cr, 20, 30, 56, 12, 3);
    paint::rgb(cr, 0xffe29a);
    cairo_fill(cr);
    // The ribbon comes after box and lid because it has to cross both.
    cairo_rectangle(cr, 44, 30, 8, 44);
    paint::rgb(cr, 0xd64550);
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 48 + side * 9, 24);
        cairo_scale(cr, 1.0, 0.6);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_line_width(cr, 4);
        paint::rgb(cr, 0xd64550);
        cairo_stroke(cr);
    }
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the two radii. The first angle is -90
        // degrees, which points up because y grows downwards.
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    paint::rgb(cr, 0xffd166);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    paint::rgb(cr, 0x8a5a00);
    cairo_stroke(cr);
}

void badge(cairo_t* cr) {
    cairo_arc(cr, kBadgeX, kBadgeY, kBadgeR, 0, 2 * M_PI);
    paint::rgb(cr, 0xc8202c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    paint::rgb(cr, 0xffffff);
    cairo_stroke(cr);
}

// The emblem is a plain function pointer, so a lambda passed here must not capture anything. It
// has to draw within the tile and clear of the disc, which is painted over it.
void button(const std::filesystem::path& file, unsigned top, unsigned bottom,
            void (*emblem)(cairo_t*)) {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    cairo_t* cr = canvas.cr();
    paint::softShadow(cr, kSize / 2 - 6, kSize - 12, kSize / 2 - 10, 7, 0.35);
    tile(cr, top, bottom);
    emblem(cr);
    badge(cr);
    canvas.savePng(file);
}

}  // namespace

void StoreButtons::write(const std::filesystem::path& appDir) {
    button(appDir / "lootsieButton.png", 0x7b3fa0, 0x3e1a57, giftBox);
    button(appDir / "sessionMButton.png", 0x2a6fb8, 0x123a66,
           [](cairo_t* cr) { star(cr, 48, 48, 30, 13); });
}

}  // namespace contentgen
