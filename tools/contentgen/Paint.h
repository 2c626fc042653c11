#pragma once

#include <cairo.h>

#include "Rng.h"

namespace contentgen {

/// Small drawing helpers shared by the painters.
namespace paint {

/// Sets an 0xRRGGBB colour with an alpha as the source.
void rgb(cairo_t* cr, unsigned colour, double alpha = 1);
/// Adds a colour stop of an 0xRRGGBB colour to a gradient.
void stop(cairo_pattern_t* gradient, double offset, unsigned colour, double alpha = 1);
/// Mixes two colours: t 0 gives a, t 1 gives b.
unsigned mix(unsigned a, unsigned b, double t);
/// Lighter (amount > 0) or darker (amount < 0) towards white or black.
unsigned shade(unsigned colour, double amount);
/// Fills a rectangle with a vertical gradient from top to bottom colour.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, unsigned top,
                      unsigned bottom);
/// Sprinkles the whole canvas with fine light and dark specks: paper, plaster, grain.
void grain(cairo_t* cr, int width, int height, Rng& rng, double strength, int specks);
/// Darkens the corners.
void vignette(cairo_t* cr, int width, int height, double strength);
/// A band darkest along its top edge, fading out downwards: the shadow under a ledge.
void shadowBand(cairo_t* cr, double x, double y, double w, double h, double alpha);
/// A rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// A soft round shadow centred on (cx, cy).
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

}  // namespace paint

}  // namespace contentgen
