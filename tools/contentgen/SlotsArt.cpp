/*
 * Draws the four reel cards and packs them into one atlas image with its XML. Each card is a
 * rounded panel shaded in its own tint with an emoji centred on it, and the region names are what
 * the cards are found by in the atlas.
 */
#include "SlotsArt.h"

#include <cairo.h>

#include <memory>

#include "Atlas.h"
#include "Canvas.h"
#include "GlyphLibrary.h"
#include "Paint.h"

namespace contentgen {

namespace {

// The reels stand 250 units apart and the window shows 107 units right of the last reel's
// centre, so a card of 214 is never clipped at the side; symbols stand 244 apart.
constexpr int kCardWidth = 214;
// With symbols 244 apart this leaves a gap of 4 between cards.
constexpr int kCardHeight = 240;
constexpr int kSymbolPixels = 160;

std::unique_ptr<Canvas> card(const GlyphLibrary& glyphs, const char* emoji, unsigned tint) {
    auto c = std::make_unique<Canvas>(kCardWidth, kCardHeight);
    cairo_t* cr = c->cr();
    // The inset of 3 leaves room for the outline: half of its width of 5 lies outside the path,
    // and 2.5 still fits on the canvas.
    paint::roundedRect(cr, 3, 3, kCardWidth - 6, kCardHeight - 6, 22);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kCardHeight);
    paint::stop(g, 0, paint::shade(tint, 0.85));
    paint::stop(g, 0.5, 0xffffff);
    paint::stop(g, 1, paint::shade(tint, 0.7));
    cairo_set_source(cr, g);
    // The path is kept for the outline below. The context holds its own reference to the gradient,
    // so it can be released before the stroke.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, paint::shade(tint, -0.2));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    auto symbol = glyphs.emoji(emoji, kSymbolPixels);
    // Centred from the real size of the symbol: one 160 wide starts at (214 - 160) / 2 = 27.
    cairo_set_source_surface(cr, symbol->surface(), (kCardWidth - symbol->width()) / 2.0,
                             (kCardHeight - symbol->height()) / 2.0);
    cairo_paint(cr);
    return c;
}

}  // namespace

void writeSlotsArt(const GlyphLibrary& glyphs, const std::filesystem::path& uiDir) {
    Atlas atlas;
    atlas.add("first", card(glyphs, "\u2B50", 0xf0b400));
    atlas.add("second", card(glyphs, "\U0001F352", 0xd8283c));
    atlas.add("third", card(glyphs, "\U0001F514", 0xe89a10));
    atlas.add("fourth", card(glyphs, "\U0001F48E", 0x2f8fe0));
    atlas.write(uiDir / "slotsAtlas.png", uiDir / "slotsAtlas.xml", 512);
}

}  // namespace contentgen
