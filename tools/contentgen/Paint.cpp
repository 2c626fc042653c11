/*
 * Turns packed 0xRRGGBB colours and simple shapes into cairo calls for the painters. Channels are
 * unpacked to the 0 to 1 range cairo takes, and mix and shade pack them again. roundedRect only
 * leaves a path for the caller to fill, stroke or clip, while the gradient, speck and shadow
 * helpers paint at once. Those leave their own source set on the context, except softShadow, which
 * restores it, so a caller sets its colour after calling them.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace contentgen::paint {

namespace {
double channel(unsigned colour, int shift) {
    return ((colour >> shift) & 0xff) / 255.0;
}
}  // namespace

void rgb(cairo_t* cr, unsigned colour, double alpha) {
    cairo_set_source_rgba(cr, channel(colour, 16), channel(colour, 8), channel(colour, 0), alpha);
}

void stop(cairo_pattern_t* gradient, double offset, unsigned colour, double alpha) {
    cairo_pattern_add_color_stop_rgba(gradient, offset, channel(colour, 16), channel(colour, 8),
                                      channel(colour, 0), alpha);
}

// Works on each channel apart and rounds to the nearest step: black and white at t 0.5 give 0.5 *
// 255 + 0.5 = 128, so 0x808080. The clamp keeps a t outside 0 to 1 from spilling into the
// neighbouring channel.
unsigned mix(unsigned a, unsigned b, double t) {
    unsigned out = 0;
    for (int shift : {16, 8, 0}) {
        double v = channel(a, shift) * (1 - t) + channel(b, shift) * t;
        out |= static_cast<unsigned>(std::clamp(v, 0.0, 1.0) * 255 + 0.5) << shift;
    }
    return out;
}

unsigned shade(unsigned colour, double amount) {
    return amount >= 0 ? mix(colour, 0xffffff, amount) : mix(colour, 0x000000, -amount);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, unsigned top,
                      unsigned bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    stop(g, 0, top);
    stop(g, 1, bottom);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source, so dropping ours here frees nothing still
    // in use.
    cairo_pattern_destroy(g);
}

void grain(cairo_t* cr, int width, int height, Rng& rng, double strength, int specks) {
    for (int k = 0; k < specks; ++k) {
        // Each speck takes five draws in a fixed order, so changing the count or the order changes
        // what later users of the same generator get.
        double x = rng.range(0, width), y = rng.range(0, height), r = rng.range(0.6, 2.2);
        double v = rng.chance(0.5) ? 1.0 : 0.0;
        cairo_set_source_rgba(cr, v, v, v, strength * rng.range(0.3, 1));
        cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

void vignette(cairo_t* cr, int width, int height, double strength) {
    const double cx = width / 2.0, cy = height / 2.0;
    const double r = std::hypot(cx, cy);
    // The outer circle passes through the corners, so only they reach full strength; inside 45% of
    // that radius the picture stays untouched.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.45, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, strength);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void shadowBand(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 20 x 10 box asked for radius 28 gets 5, a pill.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    // Without a new sub-path, cairo would join the first arc to an earlier current point with a
    // stray line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // A zero scale cannot be inverted and would put the context into an error state, so an empty
    // shadow is skipped.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace contentgen::paint
