#pragma once

#include <memory>
#include <string>

#include "Canvas.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace contentgen {

/// Draws glyphs and text with font files named explicitly: a private font configuration holds
/// only those files, so nothing falls back to whatever fonts the build machine has.
class GlyphLibrary {
public:
    /// Throws when a font file is missing.
    GlyphLibrary();
    ~GlyphLibrary();
    GlyphLibrary(const GlyphLibrary&) = delete;
    GlyphLibrary& operator=(const GlyphLibrary&) = delete;

    /// A colour emoji cropped to its ink, about `pixels` high.
    std::unique_ptr<Canvas> emoji(const std::string& text, int pixels) const;
    /// An icon-font glyph in one colour (0xRRGGBB), cropped to its ink, about `pixels` high.
    std::unique_ptr<Canvas> icon(const std::string& text, int pixels, unsigned rgb) const;
    /// Draws text centred on (x, y) with a family of the private configuration
    /// ("Lobster Two", "Lato"), at a pixel size, in the current source of `cr`.
    void centredText(cairo_t* cr, const std::string& text, const std::string& family, bool italic,
                     bool bold, double pixels, double x, double y) const;

private:
    std::unique_ptr<Canvas> render(const std::string& text, const std::string& family, int pixels,
                                   const unsigned* rgb) const;

    PangoFontMap* fontMap_;
    PangoContext* context_;
};

}  // namespace contentgen
