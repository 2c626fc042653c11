#include "LaunchPictures.h"

#include <algorithm>

#include "GlyphLibrary.h"
#include "Paint.h"

namespace contentgen {

void LaunchPictures::write(const Canvas& scene, const std::filesystem::path& gameDir) const {
    Canvas small(480, 800), large(960, 1600);
    draw(scene, small);
    draw(scene, large);
    small.saveJpg(gameDir / "startup.jpg");
    large.saveJpg(gameDir / "startupHD.jpg");
}

void LaunchPictures::draw(const Canvas& scene, Canvas& out) const {
    cairo_t* cr = out.cr();
    const double w = out.width(), h = out.height(), u = w / 480;
    // Cover the picture, centred, like the game fits it.
    const double s = std::max(w / scene.width(), h / scene.height());
    cairo_save(cr);
    cairo_translate(cr, (w - scene.width() * s) / 2, (h - scene.height() * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, scene.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_t* dim = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(dim, 0, 0.05, 0.1, 0.15, 0.85);
    cairo_pattern_add_color_stop_rgba(dim, 0.45, 0.05, 0.1, 0.15, 0.35);
    cairo_pattern_add_color_stop_rgba(dim, 1, 0.05, 0.1, 0.15, 0.7);
    cairo_set_source(cr, dim);
    cairo_paint(cr);
    cairo_pattern_destroy(dim);

    // The title keeps above the choosers' button bands, which begin at 0.23 of the height.
    glyphs_.centredText(cr, "Moss Lantern", "Lobster Two", true, true, 76 * u, w / 2, h * 0.12);
    cairo_set_line_width(cr, 8 * u);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::rgb(cr, 0x3a2200);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, h * 0.08, 0, h * 0.16);
    paint::stop(gold, 0, 0xfff6c0);
    paint::stop(gold, 1, 0xf0a800);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    glyphs_.centredText(cr, "Hidden Objects", "Lato", true, true, 28 * u, w / 2, h * 0.19);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill(cr);
}

}  // namespace contentgen
