#include "ItemPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Paint.h"

namespace contentgen {

std::unique_ptr<Canvas> ItemPainter::paint(const PlacedItem& item) const {
    auto out = std::make_unique<Canvas>(item.width, item.height);
    if (item.kind == PictureKind::companion)
        paint::softShadow(out->cr(), item.width / 2.0, item.height / 2.0, item.width / 2.0,
                          item.height / 2.0, 0.55);
    else if (item.kind == PictureKind::glyph)
        paintGlyph(item, *out);
    return out;
}

void ItemPainter::paintGlyph(const PlacedItem& item, Canvas& out) const {
    auto glyph = glyphs_.copy(item.object);
    const double s = item.size / std::max(glyph->width(), glyph->height());
    cairo_t* cr = out.cr();
    cairo_translate(cr, item.width / 2.0, item.height / 2.0);
    cairo_rotate(cr, item.rotation);
    cairo_scale(cr, s, s);
    const double gx = -glyph->width() / 2.0, gy = -glyph->height() / 2.0;
    auto maskGlyph = [&](double dx, double dy) {
        cairo_mask_surface(cr, glyph->surface(), gx + dx, gy + dy);
    };
    if (item.object.icon) {
        // A dark rim all round, the body colour, then light from above: a flat glyph reads as
        // a painted object.
        paint::rgb(cr, paint::shade(item.tint, -0.6));
        const double rim = 2.5 / s;
        for (int k = 0; k < 8; ++k) {
            double a = k * std::numbers::pi / 4;
            maskGlyph(rim * std::cos(a), rim * std::sin(a));
        }
        paint::rgb(cr, item.tint);
        maskGlyph(0, 0);
        cairo_pattern_t* light = cairo_pattern_create_linear(0, gy, 0, -gy);
        cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(light, 0.5, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.3);
        cairo_set_source(cr, light);
        maskGlyph(0, 0);
        cairo_pattern_destroy(light);
        return;
    }
    cairo_set_source_surface(cr, glyph->surface(), gx, gy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    if (item.tintAmount > 0) {
        // A wash of the scene's light keeps bright emoji from shouting over the painting.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        paint::rgb(cr, item.tint, item.tintAmount);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
}

}  // namespace contentgen
