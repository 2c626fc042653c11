/*
 * Draws a small button picture in layers and saves it as emailButton.png in the given folder. The
 * shadow goes down first, then the tab, then the envelope, since each covers what lies beneath it.
 */
#include "EmailButton.h"

#include "Canvas.h"
#include "Paint.h"

namespace contentgen {

namespace {

constexpr double kW = 112, kH = 84;

// The tab sticks out of the left edge: its left corners lie off the picture.
void tab(cairo_t* cr) {
    // With kW at 112 and kH at 84 the shape spans x from -20 to 104 and y from 4 to 78. The corner
    // radius of 18 ends at x = -2, so the visible left side is straight.
    paint::roundedRect(cr, -20, 4, kW + 12, kH - 10, 18);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 4, 0, kH - 6);
    paint::stop(body, 0, 0x1f4a46);
    paint::stop(body, 1, 0x0e2624);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 3);
    paint::rgb(cr, 0xe2bd62);
    cairo_stroke(cr);
}

void envelope(cairo_t* cr, double x, double y, double w, double h) {
    paint::roundedRect(cr, x, y, w, h, 5);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, y, 0, y + h);
    paint::stop(paper, 0, 0xfbf4e2);
    paint::stop(paper, 1, 0xe5d6b0);
    cairo_set_source(cr, paper);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    cairo_set_line_width(cr, 2);
    paint::rgb(cr, 0x9c8452);
    cairo_stroke(cr);
    // The flap folds to the middle.
    cairo_move_to(cr, x + 2, y + 3);
    cairo_line_to(cr, x + w / 2, y + h * 0.58);
    cairo_line_to(cr, x + w - 2, y + 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The seal sits over the tip of the flap: for the envelope drawn in write its centre is (55,
    // 44.6) and its radius about 7.5, which covers the fold at (55, 45.5).
    cairo_arc(cr, x + w / 2, y + h * 0.56, h * 0.17, 0, 6.2832);
    cairo_pattern_t* seal = cairo_pattern_create_radial(x + w / 2 - 2, y + h * 0.5, 1, x + w / 2,
                                                        y + h * 0.56, h * 0.17);
    paint::stop(seal, 0, 0xe0584a);
    paint::stop(seal, 1, 0x9c231c);
    cairo_set_source(cr, seal);
    cairo_fill(cr);
    cairo_pattern_destroy(seal);
}

}  // namespace

void EmailButton::write(const std::filesystem::path& appDir) {
    Canvas canvas(static_cast<int>(kW), static_cast<int>(kH));
    cairo_t* cr = canvas.cr();
    paint::softShadow(cr, kW / 2, kH - 8, kW / 2, 8, 0.35);
    tab(cr);
    envelope(cr, 22, 20, 66, 44);
    canvas.savePng(appDir / "emailButton.png");
}

}  // namespace contentgen
