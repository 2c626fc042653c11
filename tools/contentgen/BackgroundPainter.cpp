/*
 * Paints a scene's background from back to front on one canvas: a room or a landscape, then
 * clutter, contact shadows, grain and a vignette. paint() sets the order, and later layers hide
 * the edges of earlier ones. One random generator is handed by reference through the helpers, so
 * adding, removing or reordering a draw changes what is painted after it. The plan's layout ties
 * the steps together: the surfaces drawn as shelves and table are also those on which clutter is
 * placed and shadows are cast.
 */
#include "BackgroundPainter.h"

#include <cmath>
#include <numbers>

#include "Paint.h"

namespace contentgen {

namespace {

// The scene size as doubles, so that expressions such as W / 2 are not cut to whole numbers.
constexpr double W = kSceneWidth, H = kSceneHeight;
constexpr double kPi = std::numbers::pi;

// Three wallpapers by the scene's number: stripes with diamonds, a grid of dots, or scallops.
void wallpaper(cairo_t* cr, const SceneStyle& s, double horizon, int pattern, Rng& rng) {
    paint::verticalGradient(cr, 0, 0, W, horizon, s.top, s.bottom);
    // One random step sets the column spacing, the row spacing (1.4 steps) and the size of stripes
    // and scallops, so the pattern keeps its proportions.
    const double step = rng.range(48, 72);
    const unsigned light = paint::shade(s.accent, 0.3);
    // Motifs sit half a step left of x, so the loop runs one step past W to reach the right edge.
    // With a step of 60, x is 30, 90, 150 and the motifs are centred on 0, 60, 120, between the
    // stripes.
    for (double x = step / 2; x < W + step; x += step) {
        if (pattern == 0) {
            paint::rgb(cr, s.accent, 0.09);
            cairo_rectangle(cr, x, 0, step * 0.28, horizon);
            cairo_fill(cr);
        }
        for (double y = step; y < horizon; y += step * 1.4) {
            const double cx = x - step / 2, cy = y;
            paint::rgb(cr, light, pattern == 2 ? 0.12 : 0.16);
            if (pattern == 0) {
                cairo_move_to(cr, cx, cy - 9);
                cairo_line_to(cr, cx + 7, cy);
                cairo_line_to(cr, cx, cy + 9);
                cairo_line_to(cr, cx - 7, cy);
                cairo_close_path(cr);
                cairo_fill(cr);
            } else if (pattern == 1) {
                // Shifts a row by half a step when its whole number of steps is odd. Rows lie at
                // 1, 2.4, 3.8 and 5.2 steps, which truncate to 1, 2, 3 and 5: shifted, plain,
                // shifted, shifted.
                cairo_arc(cr, cx + (static_cast<int>(y / step) % 2) * step / 2, cy, 5, 0, 2 * kPi);
                cairo_fill(cr);
            } else {
                cairo_set_line_width(cr, 3);
                // Since y grows downwards, the angles 0 to pi give the lower half of the circle. A
                // radius of 0.45 steps leaves a tenth of a step between neighbours.
                cairo_arc(cr, cx, cy, step * 0.45, 0, kPi);
                cairo_stroke(cr);
            }
        }
    }
}

// Panelling over the lowest 170 pixels of the wall. It is painted after the wallpaper, which runs
// down to the horizon behind it.
void wainscot(cairo_t* cr, const SceneStyle& s, double horizon) {
    const double top = horizon - 170;
    paint::verticalGradient(cr, 0, top, W, horizon - top, paint::shade(s.wood, 0.15), s.wood);
    paint::rgb(cr, paint::shade(s.wood, 0.35));
    // The rail reaches from 10 pixels above the panelling to 4 below its top, covering the join
    // with the wallpaper.
    cairo_rectangle(cr, 0, top - 10, W, 14);
    cairo_fill(cr);
    // Panels are 150 wide with 30 between them; the condition drops a panel that would cross the
    // right edge instead of cutting it.
    for (double x = 24; x + 150 < W; x += 180) {
        paint::roundedRect(cr, x, top + 24, 150, horizon - top - 48, 6);
        paint::rgb(cr, paint::shade(s.wood, -0.3), 0.5);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// Built up in layers: the frame as a full rectangle, the sky over it, then hills, crossbars and
// sill. The layout's window rectangle is the glass alone; the frame adds 18 pixels on each side.
void window(cairo_t* cr, const SceneStyle& s, const SceneLayout& l) {
    const double x = l.windowX, y = l.windowY, w = l.windowW, h = l.windowH;
    paint::rgb(cr, paint::shade(s.wood, -0.2));
    cairo_rectangle(cr, x - 18, y - 18, w + 36, h + 36);
    cairo_fill(cr);
    paint::verticalGradient(cr, x, y, w, h, 0x6fb0e8, 0xf4ead0);
    paint::rgb(cr, 0x6f8f5a);  // far hills seen through the glass
    cairo_move_to(cr, x, y + h);
    // The bound is slightly above 1 because twenty additions of 0.05 may not sum to exactly 1, and
    // the last point would then be lost.
    for (double t = 0; t <= 1.0001; t += 0.05)
        cairo_line_to(cr, x + w * t, y + h * (0.72 - 0.08 * std::sin(t * 5 + x)));
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    paint::rgb(cr, paint::shade(s.wood, 0.1));
    cairo_rectangle(cr, x + w / 2 - 6, y, 12, h);
    cairo_rectangle(cr, x, y + h / 2 - 6, w, 12);
    cairo_fill(cr);
    paint::rgb(cr, paint::shade(s.wood, 0.3));
    cairo_rectangle(cr, x - 30, y + h + 14, w + 60, 20);  // sill
    cairo_fill(cr);
    // The light falling from the window on to the floor.
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x + w, y + h);
    // The lower edge leans away from the nearer side wall. A window in the left half gives x +
    // 0.4w to x + 1.9w; one in the right half gives x - 0.8w to x + 0.3w.
    cairo_line_to(cr, x + w * 1.9 - (x > W / 2 ? w * 1.6 : 0), l.horizon + 300);
    cairo_line_to(cr, x + w * 0.4 - (x > W / 2 ? w * 1.2 : 0), l.horizon + 300);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.08);
    cairo_fill(cr);
}

// The rectangle passed in is the picture itself; the two gold borders reach 12 and 5 pixels beyond
// it, so the caller has to leave room for them.
void framedPicture(cairo_t* cr, const SceneStyle& s, double x, double y, double w, double h,
                   Rng& rng) {
    paint::softShadow(cr, x + w / 2 + 8, y + h / 2 + 10, w * 0.62, h * 0.62, 0.35);
    paint::rgb(cr, 0xb8902a);
    cairo_rectangle(cr, x - 12, y - 12, w + 24, h + 24);
    cairo_fill(cr);
    paint::rgb(cr, 0xe0c060);
    cairo_rectangle(cr, x - 5, y - 5, w + 10, h + 10);
    cairo_fill(cr);
    paint::verticalGradient(cr, x, y, w, h, paint::mix(s.accent, 0x8fb8e0, 0.6), 0xf0e0c0);
    paint::rgb(cr, paint::mix(s.accent, 0x3a6a3a, 0.5));
    cairo_move_to(cr, x, y + h);
    const double phase = rng.range(0, 6);
    for (double t = 0; t <= 1.0001; t += 0.1)
        cairo_line_to(cr, x + w * t, y + h * (0.6 + 0.12 * std::sin(t * 6 + phase)));
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The surface's y is the top of the board: books stand upwards from it and the board, shadow and
// brackets hang below. Its x0 and x1 bound the usable length.
void shelf(cairo_t* cr, const SceneStyle& s, const Surface& f, Rng& rng) {
    // Books and jars first, then the board they stand on.
    for (double x = f.x0 + 6; x < f.x1 - 20;) {
        if (rng.chance(0.35)) {
            x += rng.range(40, 110);  // room for the objects that hide here
            continue;
        }
        const double bw = rng.range(14, 30), bh = rng.range(60, 118);
        const unsigned colours[] = {0x8a2a2a, 0x2a4a7a, 0x3a6a3a, 0x8a6a2a, 0x5a3a6a, 0x6a6a6a};
        // The argument of below() has to match the number of colours listed above.
        const unsigned c = paint::mix(colours[rng.below(6)], s.bottom, 0.15);
        cairo_save(cr);
        // Puts the origin at the book's lower left corner, so a leaning book turns about the point
        // where it touches the board. The negative angles tip it to the left.
        cairo_translate(cr, x, f.y);
        if (rng.chance(0.15))
            cairo_rotate(cr, rng.range(-0.25, -0.1));
        paint::rgb(cr, c);
        cairo_rectangle(cr, 0, -bh, bw, bh);
        cairo_fill(cr);
        paint::rgb(cr, paint::shade(c, 0.4), 0.8);
        cairo_rectangle(cr, 0, -bh * 0.82, bw, 4);
        cairo_rectangle(cr, 0, -bh * 0.22, bw, 4);
        cairo_fill(cr);
        cairo_restore(cr);
        x += bw + rng.range(0, 3);
    }
    // Painted before the board, whose 18 pixel depth then covers the first 2 pixels of the band.
    paint::shadowBand(cr, f.x0, f.y + 16, f.x1 - f.x0, 34, 0.45);
    paint::rgb(cr, paint::shade(s.wood, 0.2));
    cairo_rectangle(cr, f.x0 - 8, f.y, f.x1 - f.x0 + 16, 18);
    cairo_fill(cr);
    paint::rgb(cr, paint::shade(s.wood, 0.45));
    cairo_rectangle(cr, f.x0 - 8, f.y, f.x1 - f.x0 + 16, 4);
    cairo_fill(cr);
    paint::rgb(cr, paint::shade(s.wood, -0.2));
    for (double bx : {f.x0 + 20, f.x1 - 40}) {
        cairo_move_to(cr, bx, f.y + 18);
        cairo_line_to(cr, bx + 20, f.y + 18);
        cairo_line_to(cr, bx + 20, f.y + 60);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void floorboards(cairo_t* cr, const SceneStyle& s, double horizon, Rng& rng) {
    paint::verticalGradient(cr, 0, horizon, W, H - horizon, s.groundFar, s.ground);
    // Vanishing point of the long joints, 900 pixels above the horizon.
    const double vx = W / 2, vy = horizon - 900;
    cairo_set_line_width(cr, 3);
    // Starts and ends 1200 pixels outside the picture, because the joints converge upwards and the
    // outer ones enter it only near the horizon.
    for (double x = -1200; x < W + 1200; x += 110) {
        // The share of the way from the vanishing point to the bottom edge at which the horizon
        // lies. With 600 pixels of floor it is 900 / 1500 = 0.6, so a joint 500 pixels off centre
        // at the bottom is 300 off at the horizon.
        double t = (horizon - vy) / (H - vy);
        paint::rgb(cr, paint::shade(s.ground, -0.35), 0.5);
        cairo_move_to(cr, vx + (x - vx) * t, horizon);
        cairo_line_to(cr, x, H);
        cairo_stroke(cr);
    }
    // The spacing grows by 18 percent a row to suggest depth: joints fall 30, 70, 117.2 and about
    // 172.9 pixels below the horizon.
    for (double y = horizon + 30, gap = 40; y < H; y += gap, gap *= 1.18) {
        paint::rgb(cr, paint::shade(s.ground, -0.3), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 140; ++k) {  // grain
        double x = rng.range(0, W), y = rng.range(horizon, H);
        paint::rgb(cr, paint::shade(s.ground, rng.chance(0.5) ? 0.15 : -0.2), 0.3);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 30, y + 2, x + 60, y - 2, x + rng.range(60, 140), y);
        cairo_stroke(cr);
    }
    // Last, so that the shading under the wall also darkens the joints and the grain.
    paint::shadowBand(cr, 0, horizon, W, 30, 0.5);
}

void rug(cairo_t* cr, const SceneStyle& s, double horizon) {
    const double cx = W * 0.55, cy = horizon + (H - horizon) * 0.62;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Flattens the circles into ellipses: the outer radius of 380 becomes 380 across but about 122
    // up and down.
    cairo_scale(cr, 1, 0.32);
    // Largest ring first, with radii 380, 325, 270 and 215; the other order would bury the small
    // ones.
    for (int ring = 0; ring < 4; ++ring) {
        paint::rgb(cr, ring % 2 ? paint::shade(s.accent, -0.3) : paint::mix(s.tint, s.accent, 0.4));
        cairo_arc(cr, 0, 0, 380 - ring * 55, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The surface's y is the table top, where objects stand. The legs end 230 pixels below it, level
// with the centre of the shadow, and the top is painted after them to hide their upper ends.
void table(cairo_t* cr, const SceneStyle& s, const Surface& t) {
    const double w = t.x1 - t.x0;
    paint::softShadow(cr, t.x0 + w / 2, t.y + 230, w * 0.6, 40, 0.4);
    paint::rgb(cr, paint::shade(s.wood, -0.15));
    for (double lx : {t.x0 + 20, t.x1 - 46}) {
        cairo_rectangle(cr, lx, t.y + 20, 26, 210);
        cairo_fill(cr);
    }
    paint::verticalGradient(cr, t.x0 - 14, t.y, w + 28, 26, paint::shade(s.wood, 0.35), s.wood);
    paint::rgb(cr, paint::shade(s.wood, -0.3));
    cairo_rectangle(cr, t.x0 - 14, t.y + 26, w + 28, 14);
    cairo_fill(cr);
}

// Seven overlapping puffs, spread widely in x and little in y for a flat cloud. Each gets its grey
// underside at once, so later puffs partly cover it.
void cloud(cairo_t* cr, double x, double y, double size, Rng& rng) {
    for (int k = 0; k < 7; ++k) {
        double cx = x + rng.range(-1, 1) * size, cy = y + rng.range(-0.3, 0.3) * size;
        double r = size * rng.range(0.35, 0.6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.75, 0.8, 0.9, 0.25);
        cairo_arc(cr, cx, cy + r * 0.35, r * 0.7, 0, kPi);
        cairo_fill(cr);
    }
}

// Three ridges, the tallest and farthest first. The two sines keep each crest between 0.1 and 1
// times the layer's height, so the first ridge rises 24 to 240 pixels above its base. The base
// lies 10 pixels below the horizon, where the ground is painted over it later.
void hills(cairo_t* cr, const SceneStyle& s, double horizon, Rng& rng) {
    for (int layer = 0; layer < 3; ++layer) {
        const unsigned c = paint::mix(s.accent, s.bottom, 0.6 - layer * 0.25);
        const double base = horizon + 10, height = 240 - layer * 60;
        const double p1 = rng.range(0, 6), p2 = rng.range(0, 6);
        paint::rgb(cr, c);
        cairo_move_to(cr, 0, base);
        for (double x = 0; x <= W; x += 12)
            cairo_line_to(cr, x,
                          base - height * (0.55 + 0.3 * std::sin(x / 140 + p1) +
                                           0.15 * std::sin(x / 53 + p2)));
        cairo_line_to(cr, W, base);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The water covers 70 pixels above the horizon and 20 below, so the ground painted afterwards
// meets it without a gap.
void sea(cairo_t* cr, const SceneStyle& s, double horizon, Rng& rng) {
    const double top = horizon - 70;
    paint::verticalGradient(cr, 0, top, W, 90, paint::shade(s.accent, -0.2),
                            paint::shade(s.accent, 0.25));
    cairo_set_line_width(cr, 2);
    for (int k = 0; k < 70; ++k) {  // glints on the waves, longer nearer the shore
        // Length follows height on the page: about 9 pixels at top + 4 and about 37 at horizon +
        // 16.
        const double y = rng.range(top + 4, horizon + 16), len = 8 + 30 * (y - top) / 90;
        const double x = rng.range(0, W);
        cairo_set_source_rgba(cr, 1, 1, 1, rng.range(0.25, 0.6));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len, y);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 2; ++k) {  // sails on the far water
        const double x = rng.range(80, W - 80), y = top + rng.range(10, 40);
        paint::rgb(cr, 0xf8f4ea);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 46);
        cairo_line_to(cr, x + 30, y);
        cairo_close_path(cr);
        cairo_fill(cr);
        paint::rgb(cr, s.wood);
        cairo_rectangle(cr, x - 18, y, 52, 8);
        cairo_fill(cr);
    }
}

void ground(cairo_t* cr, const SceneStyle& s, double horizon, Rng& rng) {
    paint::verticalGradient(cr, 0, horizon, W, H - horizon, s.groundFar, s.ground);
    // A path winding towards the viewer.
    paint::rgb(cr, paint::shade(s.groundFar, 0.25), 0.7);
    // Only the width carries the perspective: the path spans 0.46 to 0.52 of W at the horizon and
    // 0.4 to 0.85 at the bottom edge.
    cairo_move_to(cr, W * 0.46, horizon);
    cairo_curve_to(cr, W * 0.3, horizon + 300, W * 0.75, horizon + 380, W * 0.4, H);
    cairo_line_to(cr, W * 0.85, H);
    cairo_curve_to(cr, W * 0.95, horizon + 380, W * 0.5, horizon + 300, W * 0.52, horizon);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int k = 0; k < 1600; ++k) {  // blades, pebbles or sparkles: the palette decides
        double y = rng.range(horizon, H), x = rng.range(0, W);
        // Runs from 0 at the horizon to 1 at the bottom edge, so strokes grow from 1 to 3 pixels
        // thick and from at most 6 to at most 28 tall.
        double near = (y - horizon) / (H - horizon);
        paint::rgb(cr, paint::shade(s.ground, rng.range(-0.35, 0.25)), 0.55);
        cairo_set_line_width(cr, 1 + 2 * near);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-4, 4), y - (6 + 22 * near) * rng.range(0.5, 1));
        cairo_stroke(cr);
    }
}

// x is the middle of the trunk and base the y of its foot; the canopy is scattered around the
// trunk's top. Each blob is followed by its highlight, up and to the left, so later blobs overlap
// earlier highlights. In snow scenes the highlights turn into nearly solid white.
void tree(cairo_t* cr, const SceneStyle& s, double x, double base, double height, Rng& rng) {
    paint::softShadow(cr, x + 30, base, height * 0.35, 28, 0.35);
    paint::verticalGradient(cr, x - 18, base - height, 36, height, paint::shade(s.wood, -0.2),
                            s.wood);
    const double top = base - height;
    const unsigned canopy = paint::mix(0x3f7f3a, s.accent, 0.35);
    for (int k = 0; k < 14; ++k) {
        double cx = x + rng.range(-1, 1) * height * 0.32, cy = top + rng.range(-0.2, 0.3) * height;
        double r = height * rng.range(0.14, 0.24);
        paint::rgb(cr, paint::shade(canopy, rng.range(-0.3, 0.15)));
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr);
        paint::rgb(cr, s.snow ? 0xffffff : paint::shade(canopy, 0.35), s.snow ? 0.85 : 0.35);
        cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.45, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// A row of small houses behind the fence, lit windows when the sky is dark.
void houses(cairo_t* cr, const SceneStyle& s, double horizon, Rng& rng) {
    // Reads the blue and red bytes of the sky's top colour. A colour of 0x1d3557 has red 0x1d and
    // blue 0x57 and counts as dusk; 0x6fb0e8 fails on both.
    const bool dusk = (s.top & 0xff) < 0x70 && ((s.top >> 16) & 0xff) < 0x40;
    // The spacing starts at 170, the widest wall, so walls do not overlap, though roofs reaching
    // 14 pixels out on each side may.
    for (double x = rng.range(-40, 20); x < W; x += rng.range(170, 240)) {
        const double w = rng.range(120, 170), h = rng.range(110, 160), base = horizon + 40;
        const unsigned wall = paint::mix(0xd8c8b0, s.accent, rng.range(0.1, 0.4));
        paint::rgb(cr, dusk ? paint::shade(wall, -0.45) : wall);
        cairo_rectangle(cr, x, base - h, w, h);
        cairo_fill(cr);
        paint::rgb(cr, s.snow ? 0xf4f8ff : paint::shade(0x8a3a2a, dusk ? -0.4 : 0));
        cairo_move_to(cr, x - 14, base - h);
        cairo_line_to(cr, x + w / 2, base - h - w * 0.45);
        cairo_line_to(cr, x + w + 14, base - h);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (int k = 0; k < 2; ++k) {
            paint::rgb(cr, dusk ? 0xffd27a : 0x6a8aa8);
            // The windows cover 0.18 to 0.38 and 0.62 to 0.82 of the width, which leaves the
            // middle free for the door at 0.42 to 0.6.
            cairo_rectangle(cr, x + w * (0.18 + 0.44 * k), base - h * 0.72, w * 0.2, h * 0.24);
            cairo_fill(cr);
        }
        paint::rgb(cr, paint::shade(s.wood, -0.2));
        cairo_rectangle(cr, x + w * 0.42, base - h * 0.42, w * 0.18, h * 0.42);
        cairo_fill(cr);
    }
}

// Pickets reach from 110 pixels above y to 10 below. The rails come last and so run in front of
// them.
void fence(cairo_t* cr, const SceneStyle& s, double y) {
    const unsigned c = paint::shade(s.wood, 0.25);
    for (double x = 10; x < W; x += 70) {
        paint::rgb(cr, c);
        cairo_rectangle(cr, x, y - 110, 18, 120);
        cairo_fill(cr);
        paint::rgb(cr, paint::shade(c, -0.3));
        cairo_rectangle(cr, x + 14, y - 110, 4, 120);
        cairo_fill(cr);
    }
    paint::rgb(cr, c);
    cairo_rectangle(cr, 0, y - 90, W, 14);
    cairo_rectangle(cr, 0, y - 44, W, 14);
    cairo_fill(cr);
}

}  // namespace

// Returns a new canvas owned by the caller. Grain and vignette are applied last so that they cover
// scene, clutter and shadows alike. The plan's items are not drawn here; they only leave their
// shadows.
std::unique_ptr<Canvas> BackgroundPainter::paint(const ScenePlan& plan) const {
    auto canvas = std::make_unique<Canvas>(kSceneWidth, kSceneHeight);
    cairo_t* cr = canvas->cr();
    // Altering the seed gives this painter its own sequence, different from that of a generator
    // started with plan.seed directly.
    Rng rng(plan.seed ^ 0xba5eu);
    if (plan.style.indoor)
        room(cr, plan, rng);
    else
        landscape(cr, plan, rng);
    clutter(cr, plan, rng);
    shadows(cr, plan);
    paint::grain(cr, kSceneWidth, kSceneHeight, rng, 0.05, 9000);
    paint::vignette(cr, kSceneWidth, kSceneHeight, 0.45);
    return canvas;
}

// Wall first, then floor, then furniture: the floorboards start at the horizon, the rug lies on
// them, and shelves and table go over both.
void BackgroundPainter::room(cairo_t* cr, const ScenePlan& plan, Rng& rng) const {
    const auto& s = plan.style;
    const auto& l = plan.layout;
    wallpaper(cr, s, l.horizon, plan.index % 3, rng);
    wainscot(cr, s, l.horizon);
    window(cr, s, l);
    // Keeps the picture in the window's half of the wall. The sill ends 34 pixels under the glass
    // and the picture starts at 70, its frame at 58, so the two stay apart.
    const double px = l.windowX < W / 2 ? W * 0.12 : W * 0.6;
    framedPicture(cr, s, px + 20, l.windowY + l.windowH + 70, 150, 110, rng);
    floorboards(cr, s, l.horizon, rng);
    rug(cr, s, l.horizon);
    for (const auto& f : l.shelves)
        shelf(cr, s, f, rng);
    table(cr, s, l.table);
    // The warm light of the room, brightest at the window.
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(l.windowX + l.windowW / 2, l.windowY + l.windowH, 20,
                                    l.windowX + l.windowW / 2, l.windowY + l.windowH, 900);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.8, 0.25);
    // Same colour with no opacity, so the glow fades out at 900 pixels and the paint over the full
    // canvas changes nothing beyond that.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.8, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

void BackgroundPainter::landscape(cairo_t* cr, const ScenePlan& plan, Rng& rng) const {
    const auto& s = plan.style;
    const auto& l = plan.layout;
    paint::verticalGradient(cr, 0, 0, W, l.horizon, s.top, s.bottom);
    const double sunX = rng.range(W * 0.2, W * 0.8), sunY = l.horizon * rng.range(0.25, 0.6);
    cairo_pattern_t* sun = cairo_pattern_create_radial(sunX, sunY, 10, sunX, sunY, 420);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.9, 0.95);
    // This stop lies about 59 pixels from the centre (10 + 0.12 * 410), which makes a bright disc
    // inside a wide, faint halo.
    cairo_pattern_add_color_stop_rgba(sun, 0.12, 1, 0.95, 0.7, 0.6);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.9, 0.7, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    for (int k = 0; k < 5; ++k)
        cloud(cr, rng.range(0, W), rng.range(60, l.horizon * 0.55), rng.range(50, 90), rng);
    if (s.water)
        sea(cr, s, l.horizon, rng);
    else
        hills(cr, s, l.horizon, rng);
    // Must follow the sea or hills, because it covers their lower edge at the horizon.
    ground(cr, s, l.horizon, rng);
    if (s.water || s.snow)
        houses(cr, s, l.horizon, rng);
    // The houses' feet are at horizon + 40, and the pickets reach from horizon - 20 to horizon +
    // 100, so the fence stands in front of them.
    fence(cr, s, l.horizon + 90);
    for (size_t k = 0; k < l.treeX.size(); ++k)
        tree(cr, s, l.treeX[k], l.horizon + rng.range(40, 160), rng.range(340, 480), rng);
    for (int k = 0; k < 6; ++k) {  // rocks and bushes
        double x = rng.range(0, W), y = rng.range(l.horizon + 120, H - 40), r = rng.range(30, 70);
        paint::softShadow(cr, x + 10, y + r * 0.4, r * 1.2, r * 0.35, 0.35);
        paint::rgb(cr, k % 2 ? 0x8a8a86 : paint::shade(s.accent, -0.2));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The upper half circle becomes a low mound 1.3 radii to each side and 0.8 high, its flat
        // side on y.
        cairo_scale(cr, 1.3, 0.8);
        cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void BackgroundPainter::clutter(cairo_t* cr, const ScenePlan& plan, Rng& rng) const {
    // Look-alike objects painted into the picture: they cannot be tapped, but they make the
    // search a search.
    std::vector<Surface> spots = plan.layout.shelves;
    spots.insert(spots.end(), plan.layout.floorBands.begin(), plan.layout.floorBands.end());
    // An x1 of 0 marks a layout without a table, which must not be picked as a place to stand.
    if (plan.layout.table.x1 > 0)
        spots.push_back(plan.layout.table);
    for (const auto& o : plan.clutter) {
        auto glyph = glyphs_.copy(o);
        const double size = rng.range(55, 110);
        // Scales by the longer side, so wide and tall glyphs both fit a square of the drawn size.
        const double sc = size / std::max(glyph->width(), glyph->height());
        // Each surface is equally likely, whatever its length. At least one must exist when the
        // plan has clutter.
        const Surface& f = spots[rng.below(static_cast<int>(spots.size()))];
        const double x = rng.range(f.x0, f.x1 - size);
        const double y = f.y - glyph->height() * sc;
        cairo_save(cr);
        // Transforms apply to the glyph in reverse order: its centre moves to the origin, then it
        // is scaled, turned, and moved to its spot. Without the last translate it would turn about
        // its corner.
        cairo_translate(cr, x + glyph->width() * sc / 2, y + glyph->height() * sc / 2);
        cairo_rotate(cr, rng.range(-0.4, 0.4));
        cairo_scale(cr, sc, sc);
        cairo_translate(cr, -glyph->width() / 2.0, -glyph->height() / 2.0);
        if (o.icon) {
            paint::rgb(cr, paint::shade(plan.style.wood, 0.1));
            // An icon serves only as a stencil: its opacity lets the wood colour through and its
            // own colours are ignored.
            cairo_mask_surface(cr, glyph->surface(), 0, 0);
        } else {
            // Wash the glyph's own pixels (not the scene under it) in the scene's light.
            cairo_set_operator(glyph->cr(), CAIRO_OPERATOR_ATOP);
            paint::rgb(glyph->cr(), plan.style.bottom, 0.3);
            cairo_paint(glyph->cr());
            cairo_set_source_surface(cr, glyph->surface(), 0, 0);
            cairo_paint_with_alpha(cr, 0.92);
        }
        cairo_restore(cr);
    }
}

void BackgroundPainter::shadows(cairo_t* cr, const ScenePlan& plan) const {
    std::vector<Surface> spots = plan.layout.shelves;
    spots.insert(spots.end(), plan.layout.floorBands.begin(), plan.layout.floorBands.end());
    // Added without a check, because a table with both ends at 0 matches nothing below: cx cannot
    // be above and below 0 at once.
    spots.push_back(plan.layout.table);
    for (const auto& item : plan.items) {
        if (item.kind != PictureKind::glyph || item.type == "ghost")
            continue;
        // An item counts as standing on a surface when its bottom, raised by 4 pixels, is less
        // than 14 from the surface's y. An item at y 500 with height 104 gives 600 and matches
        // surfaces between 586 and 614. Items matching none get no shadow.
        const double bottom = item.y + item.height - 4, cx = item.x + item.width / 2.0;
        for (const auto& f : spots)
            if (std::abs(bottom - f.y) < 14 && cx > f.x0 && cx < f.x1)
                paint::softShadow(cr, cx + 6, f.y + 2, item.width * 0.5, 12, 0.45);
    }
}

}  // namespace contentgen
