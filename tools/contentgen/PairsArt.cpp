/*
 * Draws the two card faces on square canvases that share one outline, so that front and back match
 * when a card turns. Each face fills the outline with a gradient and strokes a border over it; the
 * back adds a clipped lattice and a centred mark in between and on top. The caller owns the
 * returned canvas.
 */
#include "PairsArt.h"

#include "Paint.h"

namespace contentgen {

namespace {

constexpr int kSide = 256;
// Half of the 8 pixel border falls outside the outline, so an inset of 6 leaves 2 clear pixels at
// the canvas edge.
constexpr double kInset = 6;
constexpr double kRadius = 28;
constexpr unsigned kBorder = 0x0d525a, kBackTop = 0x1d9aa8, kBackBottom = 0x0b4f57;

void cardShape(cairo_t* cr) {
    paint::roundedRect(cr, kInset, kInset, kSide - 2 * kInset, kSide - 2 * kInset, kRadius);
}

}  // namespace

std::unique_ptr<Canvas> cardFront() {
    auto c = std::make_unique<Canvas>(kSide, kSide);
    cairo_t* cr = c->cr();
    cardShape(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kSide);
    paint::stop(g, 0, 0xfffdf6);
    paint::stop(g, 1, 0xe9dfc6);
    cairo_set_source(cr, g);
    // The path is kept because the border is stroked along the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, kBorder);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return c;
}

std::unique_ptr<Canvas> cardBack(const GlyphLibrary& glyphs) {
    auto c = std::make_unique<Canvas>(kSide, kSide);
    cairo_t* cr = c->cr();
    cardShape(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kSide, kSide);
    paint::stop(g, 0, kBackTop);
    paint::stop(g, 1, kBackBottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The clip keeps the lattice inside the rounded outline. It must be undone before the border,
    // whose outer half would otherwise be cut off.
    cairo_save(cr);
    cairo_clip(cr);
    // A lattice of thin diagonal lines over the face.
    paint::rgb(cr, 0xffffff, 0.14);
    cairo_set_line_width(cr, 3);
    // Starts one side length to the left, because a line leaning right from there only reaches the
    // card at its bottom-left corner.
    for (int k = -kSide; k < 2 * kSide; k += 24) {
        cairo_move_to(cr, k, 0);
        cairo_line_to(cr, k + kSide, kSide);
        cairo_move_to(cr, k, kSide);
        cairo_line_to(cr, k + kSide, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Clipping used up the path, so the outline is built again for the border.
    cardShape(cr);
    paint::rgb(cr, 0xfedf39);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    auto mark = glyphs.icon("\uF128", 120, 0xfedf39);
    cairo_set_source_surface(cr, mark->surface(), (kSide - mark->width()) / 2.0,
                             (kSide - mark->height()) / 2.0);
    cairo_paint(cr);
    return c;
}

}  // namespace contentgen
