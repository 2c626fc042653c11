/*
 * Records drawing calls as a list of steps and replays them through Cairo to paint, to measure or
 * to test a point. All three uses share run, which gathers outlines into the current path and
 * flushes it whenever the fill or line style changes and once at the end. Replay carries the
 * context, the styles in force and the result, and its mode decides what a flush does with the
 * path. Because the geometry code is shared, a change to it affects painting, bounds and hit
 * testing together.
 */
#include "platform/classic/Drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/classic/Canvas.h"
#include "platform/classic/Painter.h"

namespace platform::classic {

namespace {

// The gradient's own space: a line from -819.2 to 819.2, or a circle of that radius.
constexpr double kGradientHalf = 819.2;

double channel(uint32_t rgb, int shift) {
    return ((rgb >> shift) & 0xff) / 255.0;
}

void setRgba(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0),
                          std::clamp(alpha, 0.0, 1.0));
}

// Cairo's pattern matrix leads from the drawing to the pattern, the opposite of the placing
// matrix, hence the inverse. Callers must have checked that the matrix is invertible.
void setPatternMatrix(cairo_pattern_t* p, const Matrix& m) {
    Matrix inv = m.inverted();
    cairo_matrix_t cm{inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty};
    cairo_pattern_set_matrix(p, &cm);
}

// A quarter ellipse from the current point, around a centre, from one angle on by 90°.
void corner(cairo_t* cr, double cx, double cy, double rx, double ry, double from) {
    // Scaling by 0 would put the Cairo context into an error state, so a corner without a radius
    // becomes a line to its end point. With both radii 0 that is the corner itself, which is how
    // plain rectangles get their four points.
    if (rx <= 0 || ry <= 0) {
        cairo_line_to(cr, cx + rx * std::cos(from + std::numbers::pi / 2),
                      cy + ry * std::sin(from + std::numbers::pi / 2));
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Cairo first joins the current point to the start of the arc with a line; this draws the
    // straight sides between corners.
    cairo_arc(cr, 0, 0, 1, from, from + std::numbers::pi / 2);
    // Restoring leaves the path as it is but drops the scale, so a later stroke is not stretched.
    cairo_restore(cr);
}

}  // namespace

// The state of one pass over the steps. Bounds is filled only in Measure mode, and probe and hit
// matter only in Hit mode.
struct Drawing::Replay {
    Replay(cairo_t* context, Mode m) : cr(context), mode(m) {}

    cairo_t* cr;
    Mode mode;
    // Holds a Solid, Gradient or Picture; run stores no other kind of step here, and setFillSource
    // relies on that.
    std::optional<Step> fill;
    std::optional<Line> line;
    Rect bounds;
    Point probe;
    bool hit = false;

    // Rounds down in device pixels, then goes back to drawing units. An odd thickness is centred
    // on a pixel: with no scaling, x 10.3 becomes 10.5 for thickness 1, so the line covers column
    // 10 exactly, and 10 for thickness 2, so it covers columns 9 and 10.
    Point snap(double x, double y) const {
        if (!line || !line->pixelHinting)
            return {x, y};
        cairo_user_to_device(cr, &x, &y);
        double half = static_cast<long>(std::lround(line->thickness)) % 2 ? 0.5 : 0.0;
        x = std::floor(x) + half;
        y = std::floor(y) + half;
        cairo_device_to_user(cr, &x, &y);
        return {x, y};
    }

    // A line or curve with no current point starts from the origin.
    void penDown() {
        if (!cairo_has_current_point(cr))
            cairo_move_to(cr, 0, 0);
    }

    void setFillSource() {
        if (auto* s = std::get_if<Solid>(&*fill)) {
            setRgba(cr, s->rgb, s->alpha);
        } else if (auto* g = std::get_if<Gradient>(&*fill); g && !g->matrix.invertible()) {
            // A flat gradient box shows its last stop everywhere.
            size_t n = std::min({g->colors.size(), g->alphas.size(), g->ratios.size()});
            if (n == 0)
                cairo_set_source_rgba(cr, 0, 0, 0, 0);
            else
                setRgba(cr, g->colors[n - 1], g->alphas[n - 1]);
        } else if (g) {
            // Cairo extends gradients with their end colours by default, so the area beyond the
            // gradient's line or circle is filled too.
            cairo_pattern_t* p =
                g->kind == GradientKind::Linear
                    ? cairo_pattern_create_linear(-kGradientHalf, 0, kGradientHalf, 0)
                    : cairo_pattern_create_radial(0, 0, 0, 0, 0, kGradientHalf);
            size_t n = std::min({g->colors.size(), g->alphas.size(), g->ratios.size()});
            for (size_t i = 0; i < n; ++i)
                cairo_pattern_add_color_stop_rgba(
                    p, std::clamp(g->ratios[i], 0.0, 255.0) / 255.0, channel(g->colors[i], 16),
                    channel(g->colors[i], 8), channel(g->colors[i], 0),
                    std::clamp(g->alphas[i], 0.0, 1.0));
            setPatternMatrix(p, g->matrix);
            cairo_set_source(cr, p);
            // Cairo counts references: the context now holds the pattern, so only the local
            // reference is given up.
            cairo_pattern_destroy(p);
        } else if (auto* pic = std::get_if<Picture>(&*fill)) {
            SurfacePtr surface = surfaceFromBuffer(pic->picture->pixels());
            // A picture squeezed flat has nothing to show, so the fill paints nothing.
            if (!pic->matrix.invertible()) {
                cairo_set_source_rgba(cr, 0, 0, 0, 0);
                return;
            }
            cairo_pattern_t* p = cairo_pattern_create_for_surface(surface.get());
            cairo_pattern_set_extend(p, pic->repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(p, pic->smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            setPatternMatrix(p, pic->matrix);
            cairo_set_source(cr, p);
            cairo_pattern_destroy(p);
        }
    }

    void addExtents(double x0, double y0, double x1, double y1) {
        bounds = bounds.united({x0, y0, x1 - x0, y1 - y0});
    }

    // Fills, then strokes, what was outlined since the last flush.
    void flush() {
        double x0, y0, x1, y1;
        if (fill) {
            // Under this rule a shape drawn inside another within one fill leaves a hole.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (mode == Mode::Paint) {
                setFillSource();
                // The path must survive the fill because the stroke below uses the same outline.
                cairo_fill_preserve(cr);
            } else if (mode == Mode::Measure) {
                cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
                addExtents(x0, y0, x1, y1);
            } else {
                // Only the geometry counts here: a fill with alpha 0 is hit, and measured, like an
                // opaque one.
                hit = hit || cairo_in_fill(cr, probe.x, probe.y);
            }
        }
        if (line) {
            // A thickness of 0 is the thinnest line the device can show.
            cairo_set_line_width(cr, line->thickness > 0 ? line->thickness : 1.0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            if (mode == Mode::Paint) {
                setRgba(cr, line->rgb, line->alpha);
                cairo_stroke_preserve(cr);
            } else if (mode == Mode::Measure) {
                cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
                addExtents(x0, y0, x1, y1);
            } else {
                hit = hit || cairo_in_stroke(cr, probe.x, probe.y);
            }
        }
        // Starts the next outline from nothing; otherwise it would be painted again in the next
        // style.
        cairo_new_path(cr);
    }
};

void Drawing::clear() {
    steps_.clear();
}

void Drawing::beginFill(uint32_t rgb, double alpha) {
    steps_.push_back(Solid{rgb, alpha});
}

void Drawing::beginGradientFill(GradientKind kind, std::vector<uint32_t> colors,
                                std::vector<double> alphas, std::vector<double> ratios,
                                const Matrix& matrix) {
    steps_.push_back(
        Gradient{kind, std::move(colors), std::move(alphas), std::move(ratios), matrix});
}

// The step shares the canvas itself and reads its pixels at replay, so later changes to the
// picture show the next time the shape is drawn. A null or disposed picture adds no step and
// leaves the earlier fill in force.
void Drawing::beginPictureFill(std::shared_ptr<const Canvas> picture, const Matrix& matrix,
                               bool repeat, bool smooth) {
    if (!picture || picture->disposed())
        return;
    steps_.push_back(Picture{std::move(picture), matrix, repeat, smooth});
}

void Drawing::endFill() {
    steps_.push_back(EndFill{});
}

void Drawing::lineStyle(double thickness, uint32_t rgb, double alpha, bool pixelHinting) {
    steps_.push_back(Line{thickness, rgb, alpha, pixelHinting});
}

void Drawing::moveTo(double x, double y) {
    steps_.push_back(Move{x, y});
}
void Drawing::lineTo(double x, double y) {
    steps_.push_back(LineTo{x, y});
}
void Drawing::curveTo(double cx, double cy, double ax, double ay) {
    steps_.push_back(Curve{cx, cy, ax, ay});
}

void Drawing::drawRect(double x, double y, double w, double h) {
    steps_.push_back(RoundRect{x, y, w, h, {0, 0, 0, 0}, {0, 0, 0, 0}});
}

void Drawing::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (std::isnan(eh))
        eh = ew;
    // The arguments are full ellipse sizes: a width of 20 gives a radius of 10.
    double rx = std::max(0.0, ew / 2), ry = std::max(0.0, eh / 2);
    steps_.push_back(RoundRect{x, y, w, h, {rx, rx, rx, rx}, {ry, ry, ry, ry}});
}

void Drawing::drawRoundRectCorners(double x, double y, double w, double h, double tl, double tr,
                                   double bl, double br) {
    tl = std::max(0.0, tl), tr = std::max(0.0, tr), bl = std::max(0.0, bl), br = std::max(0.0, br);
    // The arguments name bottom left before bottom right, but the step stores the corners
    // clockwise, so the last two change places.
    steps_.push_back(RoundRect{x, y, w, h, {tl, tr, br, bl}, {tl, tr, br, bl}});
}

void Drawing::drawCircle(double x, double y, double r) {
    // Stored as its bounding box: radius 5 around (10, 10) becomes x 5, y 5, 10 wide and 10 high.
    steps_.push_back(Ellipse{x - r, y - r, 2 * r, 2 * r});
}

void Drawing::drawEllipse(double x, double y, double w, double h) {
    steps_.push_back(Ellipse{x, y, w, h});
}

void Drawing::run(Replay& r) const {
    cairo_t* cr = r.cr;
    cairo_new_path(cr);
    for (const auto& step : steps_) {
        if (std::holds_alternative<Solid>(step) || std::holds_alternative<Gradient>(step) ||
            std::holds_alternative<Picture>(step)) {
            // The outline gathered so far belongs to the old fill, so it must be flushed before
            // the new one replaces it.
            r.flush();
            r.fill = step;
        } else if (std::holds_alternative<EndFill>(step)) {
            r.flush();
            r.fill.reset();
        } else if (auto* l = std::get_if<Line>(&step)) {
            r.flush();
            r.line.reset();
            if (!std::isnan(l->thickness))
                r.line = *l;
        } else if (auto* m = std::get_if<Move>(&step)) {
            // Snapping follows the line style in force at this step, so a lineStyle call affects
            // only the points given after it.
            Point p = r.snap(m->x, m->y);
            cairo_move_to(cr, p.x, p.y);
        } else if (auto* t = std::get_if<LineTo>(&step)) {
            r.penDown();
            Point p = r.snap(t->x, t->y);
            cairo_line_to(cr, p.x, p.y);
        } else if (auto* c = std::get_if<Curve>(&step)) {
            r.penDown();
            double x0, y0;
            cairo_get_current_point(cr, &x0, &y0);
            Point a = r.snap(c->x, c->y);
            // The quadratic curve as the cubic Cairo draws.
            cairo_curve_to(cr, x0 + 2.0 / 3 * (c->cx - x0), y0 + 2.0 / 3 * (c->cy - y0),
                           a.x + 2.0 / 3 * (c->cx - a.x), a.y + 2.0 / 3 * (c->cy - a.y), a.x, a.y);
        } else if (auto* rr = std::get_if<RoundRect>(&step)) {
            // Snapping both opposite corners, not the size, puts the right and bottom edges on the
            // pixel grid as well.
            Point p0 = r.snap(rr->x, rr->y), p1 = r.snap(rr->x + rr->w, rr->y + rr->h);
            double w = p1.x - p0.x, h = p1.y - p0.y;
            double rx[4], ry[4];
            for (int i = 0; i < 4; ++i) {
                // Two corners share a side, so a radius may take at most half of it: 8 on a width
                // of 10 becomes 5.
                rx[i] = std::min(rr->rx[i], std::abs(w) / 2);
                ry[i] = std::min(rr->ry[i], std::abs(h) / 2);
            }
            const double q = std::numbers::pi / 2;
            cairo_new_sub_path(cr);
            // Starts just after the top left corner and goes clockwise, ending with that corner.
            cairo_move_to(cr, p0.x + rx[0], p0.y);
            corner(cr, p1.x - rx[1], p0.y + ry[1], rx[1], ry[1], -q);
            corner(cr, p1.x - rx[2], p1.y - ry[2], rx[2], ry[2], 0);
            corner(cr, p0.x + rx[3], p1.y - ry[3], rx[3], ry[3], q);
            corner(cr, p0.x + rx[0], p0.y + ry[0], rx[0], ry[0], 2 * q);
            cairo_close_path(cr);
        } else if (auto* e = std::get_if<Ellipse>(&step)) {
            // An empty or negative size adds no outline, and the scale below never becomes 0.
            if (e->w <= 0 || e->h <= 0)
                continue;
            // Without a new sub-path Cairo would join the previous point to the arc with a line.
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, e->x + e->w / 2, e->y + e->h / 2);
            cairo_scale(cr, e->w / 2, e->h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
            cairo_close_path(cr);
        }
    }
    // No style change follows the last outline, so it is flushed here.
    r.flush();
}

void Drawing::replay(Painter& painter) const {
    Replay r(painter.cr, Mode::Paint);
    // Saving keeps the antialiasing, line settings and source set during the replay from reaching
    // whatever is painted next.
    cairo_save(painter.cr);
    cairo_set_antialias(painter.cr, painter.antialias());
    run(r);
    cairo_restore(painter.cr);
}

namespace {
// Measuring and hit testing need a context but draw nothing.
ContextPtr scratchContext() {
    // One pixel is enough, as Cairo's extents and point tests ignore the surface size. The context
    // keeps its own reference to the surface, which therefore outlives this function.
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    return ContextPtr(cairo_create(s.get()));
}
}  // namespace

Rect Drawing::bounds() const {
    ContextPtr cr = scratchContext();
    Replay r(cr.get(), Mode::Measure);
    run(r);
    return r.bounds;
}

bool Drawing::hits(Point p) const {
    ContextPtr cr = scratchContext();
    Replay r(cr.get(), Mode::Hit);
    r.probe = p;
    run(r);
    return r.hit;
}

}  // namespace platform::classic
