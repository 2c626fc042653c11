/*
 * Draws the layer that lies in front of a scene and leaves the rest of the canvas unpainted.
 * Indoor scenes get two drapes, a rail and a potted plant; outdoor ones get a hanging spray, grass
 * and a plant in the opposite lower corner. The plan's index picks the side and the green, and its
 * seed feeds one random generator for all the foliage.
 */
#include "ForegroundPainter.h"

#include <cmath>
#include <numbers>

#include "Paint.h"

namespace contentgen {

namespace {

constexpr double W = kSceneWidth, H = kSceneHeight;

// Draws the leaf along its own x axis with the stem at the origin, so an angle of -pi/2 points up.
// The save and restore keep the shift and turn away from the next leaf. The curves reach three
// quarters of w: a length of 200 gives w = 56 and a leaf about 84 wide.
void leaf(cairo_t* cr, double x, double y, double length, double angle, unsigned colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double w = length * 0.28;
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -w, length * 0.75, -w, length, 0);
    cairo_curve_to(cr, length * 0.75, w, length * 0.3, w, 0, 0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -w, 0, w);
    paint::stop(g, 0, paint::shade(colour, 0.25));
    paint::stop(g, 1, paint::shade(colour, -0.35));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, paint::shade(colour, 0.45), 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length * 0.9, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A spray of leaves fanning out from a point.
void foliage(cairo_t* cr, double x, double y, double from, double to, int count, double length,
             unsigned colour, Rng& rng) {
    for (int k = 0; k < count; ++k) {
        double a = from + (to - from) * rng.unit();
        leaf(cr, x, y, length * rng.range(0.6, 1.1), a, paint::shade(colour, rng.range(-0.2, 0.1)));
    }
}

// Hangs from the top edge and narrows towards the hem, from the full width to 0.35 of it, so 120
// becomes 42. dir mirrors the shape, which makes x the outer edge on either side.
void drape(cairo_t* cr, double x, double width, double length, unsigned colour, bool leftSide) {
    const double dir = leftSide ? 1 : -1;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + dir * width, 0);
    cairo_curve_to(cr, x + dir * width * 0.7, length * 0.4, x + dir * width * 0.2, length * 0.7,
                   x + dir * width * 0.35, length);
    cairo_line_to(cr, x, length * 1.02);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + dir * width, 0);
    for (int k = 0; k <= 6; ++k)
        paint::stop(g, k / 6.0, paint::shade(colour, k % 2 ? -0.3 : 0.1));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

std::unique_ptr<Canvas> ForegroundPainter::paint(const ScenePlan& plan) const {
    auto canvas = std::make_unique<Canvas>(kSceneWidth, kSceneHeight);
    cairo_t* cr = canvas->cr();
    // Each draw advances this generator, so adding or removing one changes the foliage painted
    // after it.
    Rng rng(plan.seed ^ 0xf0f0u);
    const auto& s = plan.style;
    const double pi = std::numbers::pi;
    const unsigned green = plan.index % 2 ? 0x2f6a2a : 0x3a7a3a;
    if (s.indoor) {
        drape(cr, 0, 120, H * 0.55, s.tint, true);
        drape(cr, W, 120, H * 0.55, s.tint, false);
        paint::rgb(cr, paint::shade(s.wood, -0.3));
        cairo_rectangle(cr, 0, 0, W, 22);  // curtain rail
        cairo_fill(cr);
        // A potted plant in a near corner.
        const bool left = plan.index % 2 == 0;
        const double px = left ? 90 : W - 90;
        foliage(cr, px, H - 170, -pi * 0.95, -pi * 0.05, 22, 260, green, rng);
        // The pot and its rim come after the leaves to hide the point at H - 170 where they all
        // start.
        paint::rgb(cr, 0xa0522d);
        cairo_move_to(cr, px - 95, H - 200);
        cairo_line_to(cr, px + 95, H - 200);
        cairo_line_to(cr, px + 70, H);
        cairo_line_to(cr, px - 70, H);
        cairo_close_path(cr);
        cairo_fill(cr);
        paint::rgb(cr, 0xc8743d);
        cairo_rectangle(cr, px - 105, H - 215, 210, 30);
        cairo_fill(cr);
    } else {
        const bool left = plan.index % 2 == 1;
        // The spray starts 20 pixels outside the canvas. Its angles are mirrored, 0.1 to 0.9 on
        // the left and pi - 0.9 to pi - 0.1 on the right, so the leaves hang inwards and down.
        foliage(cr, left ? -20 : W + 20, -20, left ? 0.1 : pi - 0.9, left ? 0.9 : pi - 0.1, 26, 300,
                green, rng);
        for (double x = -20; x < W + 40; x += rng.range(40, 90))  // tall grass along the bottom
            foliage(cr, x, H + 10, -pi * 0.7, -pi * 0.3, 3, rng.range(120, 230), green, rng);
        foliage(cr, left ? W - 60 : 60, H - 40, -pi, 0, 16, 200, paint::shade(green, 0.1), rng);
    }
    return canvas;
}

}  // namespace contentgen
