/*
 * Renders glyphs and text outlines through Pango with fonts listed by path. The constructor puts
 * them into a private configuration, from which the font map and the shared context are made.
 * render draws on an oversized scratch canvas, finds the inked area and returns just that part.
 * The drawing methods adjust the shared context although they are const, so calls on one library
 * must not overlap.
 */
#include "GlyphLibrary.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <filesystem>
#include <stdexcept>

namespace contentgen {

namespace {

// The Debian packages fonts-noto-color-emoji, fonts-font-awesome, fonts-lobstertwo, fonts-lato.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
    "/usr/share/fonts/opentype/lobstertwo/LobsterTwo-Italic.otf",
    "/usr/share/fonts/opentype/lobstertwo/LobsterTwo-BoldItalic.otf",
    "/usr/share/fonts/truetype/lato/Lato-BoldItalic.ttf",
};

struct Ink {
    int x0, y0, x1, y1;
};

// The smallest rectangle holding every pixel that is not fully transparent.
Ink inkBounds(const Canvas& canvas) {
    cairo_surface_flush(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    // Starts inside out, so the first inked pixel sets all four sides and a blank canvas returns
    // x1 below x0, which render tests for.
    Ink ink{canvas.width(), canvas.height(), -1, -1};
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            // The top byte is the alpha; below 8 of 255 a pixel counts as empty, so a faint fringe
            // does not widen the crop.
            if ((row[x] >> 24) < 8)
                continue;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x);
            ink.y1 = std::max(ink.y1, y);
        }
    }
    return ink;
}

// The caller owns the returned layout and must unref it. The absolute size is in device units
// rather than points, so the font resolution does not change it.
PangoLayout* makeLayout(PangoContext* context, const std::string& text, const std::string& family,
                        bool italic, bool bold, double pixels) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_absolute_size(desc, pixels * PANGO_SCALE);
    pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

}  // namespace

GlyphLibrary::GlyphLibrary() {
    FcConfig* config = FcConfigCreate();
    for (const char* file : kFontFiles) {
        if (!std::filesystem::exists(file) ||
            !FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file))) {
            // The destructor does not run when the constructor throws, so the configuration is
            // released here.
            FcConfigDestroy(config);
            throw std::runtime_error(std::string("font file missing: ") + file);
        }
    }
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    FcConfigDestroy(config);  // the font map holds its own reference
    context_ = pango_font_map_create_context(fontMap_);
}

GlyphLibrary::~GlyphLibrary() {
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

std::unique_ptr<Canvas> GlyphLibrary::emoji(const std::string& text, int pixels) const {
    return render(text, "Noto Color Emoji", pixels, nullptr);
}

std::unique_ptr<Canvas> GlyphLibrary::icon(const std::string& text, int pixels,
                                           unsigned rgb) const {
    return render(text, "FontAwesome", pixels, &rgb);
}

// For 160 pixels the scratch is 320 square, the font size 128 and the offset 40, which leaves room
// for ink outside the layout's box. A null rgb leaves the source colour alone, as colour emoji
// bring their own.
std::unique_ptr<Canvas> GlyphLibrary::render(const std::string& text, const std::string& family,
                                             int pixels, const unsigned* rgb) const {
    const int box = pixels * 2;
    Canvas scratch(box, box);
    cairo_t* cr = scratch.cr();
    pango_cairo_update_context(cr, context_);
    PangoLayout* layout = makeLayout(context_, text, family, false, false, pixels * 0.8);
    if (rgb)
        cairo_set_source_rgb(cr, ((*rgb >> 16) & 0xff) / 255.0, ((*rgb >> 8) & 0xff) / 255.0,
                             (*rgb & 0xff) / 255.0);
    // A glyph our fonts lack would come out as a box with its code in it, not as an object.
    if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
        g_object_unref(layout);
        throw std::runtime_error("no glyph in " + family + " for: " + text);
    }
    cairo_move_to(cr, pixels * 0.25, pixels * 0.25);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    Ink ink = inkBounds(scratch);
    if (ink.x1 < ink.x0)
        throw std::runtime_error("glyph has no ink: " + text);
    // The bounds are inclusive, hence the 1: columns 40 to 199 make a width of 160. The negative
    // offsets below move the corner of the inked area to (0, 0).
    auto out = std::make_unique<Canvas>(ink.x1 - ink.x0 + 1, ink.y1 - ink.y0 + 1);
    cairo_set_source_surface(out->cr(), scratch.surface(), -ink.x0, -ink.y0);
    cairo_paint(out->cr());
    return out;
}

// Adds the outlines to the current path of cr without painting them, so the caller has to fill or
// stroke afterwards. Centring uses the logical box, not the ink: a 200 x 60 box centred on (240,
// 100) starts at (140, 70), and words with or without descenders share a baseline.
void GlyphLibrary::centredText(cairo_t* cr, const std::string& text, const std::string& family,
                               bool italic, bool bold, double pixels, double x, double y) const {
    pango_cairo_update_context(cr, context_);
    PangoLayout* layout = makeLayout(context_, text, family, italic, bold, pixels);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    cairo_move_to(cr, x - logical.width / 2.0, y - logical.height / 2.0);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}

}  // namespace contentgen
