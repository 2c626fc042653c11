/*
 * Builds a depth map at half the plan's size by painting from far to near: background gradients,
 * shelves, table, trees, then a soft glow for each glyph item. Later shapes cover earlier ones, so
 * the order of the blocks decides which grey wins where they overlap. The finished picture is
 * shrunk and enlarged again to blur it.
 */
#include "DepthMapPainter.h"

#include <cmath>

#include "Paint.h"

namespace contentgen {

namespace {
// Repeats one level in all three colour bytes, so v must stay within 0 to 255 or it spills into
// the next channel.
unsigned grey(int v) {
    return static_cast<unsigned>(v) * 0x010101u;
}
}  // namespace

std::unique_ptr<Canvas> DepthMapPainter::paint(const ScenePlan& plan) const {
    auto canvas = std::make_unique<Canvas>(kSceneWidth / 2, kSceneHeight / 2);
    cairo_t* cr = canvas->cr();
    cairo_scale(cr, 0.5, 0.5);  // the plan speaks 2x pixels
    const auto& l = plan.layout;
    const double W = kSceneWidth, H = kSceneHeight;
    paint::verticalGradient(cr, 0, 0, W, l.horizon, grey(plan.style.indoor ? 70 : 20),
                            grey(plan.style.indoor ? 78 : 60));
    paint::verticalGradient(cr, 0, l.horizon, W, H - l.horizon, grey(88), grey(235));
    for (const auto& f : l.shelves) {
        paint::rgb(cr, grey(105));
        cairo_rectangle(cr, f.x0, f.y - 120, f.x1 - f.x0, 140);
        cairo_fill(cr);
    }
    if (l.table.x1 > l.table.x0) {
        paint::rgb(cr, grey(160));
        cairo_rectangle(cr, l.table.x0, l.table.y, l.table.x1 - l.table.x0, 230);
        cairo_fill(cr);
    }
    for (double x : l.treeX) {
        paint::rgb(cr, grey(140));
        cairo_rectangle(cr, x - 120, l.horizon - 420, 240, 520);
        cairo_fill(cr);
    }
    for (const auto& item : plan.items) {
        if (item.kind != PictureKind::glyph)
            continue;
        // An object stands a little in front of what it stands on.
        const double cx = item.x + item.width / 2.0, cy = item.y + item.height / 2.0;
        // Below the horizon this follows the floor gradient, 88 to 235. With the 30 added next, an
        // item halfway down gets 161.5 + 30 = 191.5, and one at the bottom edge is capped at 255
        // instead of 265.
        const double local = cy < l.horizon ? 110 : 88 + 147 * (cy - l.horizon) / (H - l.horizon);
        const double v = std::min(255.0, local + 30) / 255.0;
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, item.width * 0.6);
        cairo_pattern_add_color_stop_rgba(g, 0, v, v, v, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, v, v, v, 0);
        cairo_set_source(cr, g);
        // Past its radius the gradient keeps the transparent last stop, so painting the whole
        // canvas changes only the circle.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // A blurred map moves the picture smoothly instead of tearing it at hard edges.
    return canvas->scaled(0.125)->resized(canvas->width(), canvas->height());
}

}  // namespace contentgen
