/*
 * Paints one small picture in layers, shadow, tile, then padlock, and saves it as a PNG in the
 * application folder. The glyph library is only referenced, so it must outlive the button.
 */
#include "QuickLaunchButton.h"

#include "Canvas.h"
#include "GlyphLibrary.h"
#include "Paint.h"

namespace contentgen {

namespace {

constexpr int kSize = 76;
constexpr const char* kLock = "\uf023";

}  // namespace

void QuickLaunchButton::write(const std::filesystem::path& appDir) const {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    // Centred on the tile's bottom edge at 68, so only its lower half shows once the tile covers
    // the rest.
    paint::softShadow(cr, kSize / 2.0, kSize - 8, kSize / 2.0 - 6, 7, 0.35);
    // The tile's top-right corner lies off the picture, so it hangs from the stage's corner.
    paint::roundedRect(cr, 4, -16, kSize + 12, kSize + 8, 18);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, kSize);
    paint::stop(body, 0, 0x1f4a46);
    paint::stop(body, 1, 0x0e2624);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 3);
    paint::rgb(cr, 0xe2bd62);
    cairo_stroke(cr);
    auto lock = glyphs_.icon(kLock, 38, 0xf7edd2);
    // Centres the padlock on the visible part of the tile, from 4 to 76 across and 0 to 68 down,
    // not on the whole canvas.
    cairo_set_source_surface(cr, lock->surface(), 4 + (kSize - 4 - lock->width()) / 2.0,
                             (kSize - 8 - lock->height()) / 2.0);
    cairo_paint(cr);
    canvas.savePng(appDir / "quickLaunchSettings.png");
}

}  // namespace contentgen
