#include "MapArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "GlyphLibrary.h"
#include "Paint.h"
#include "Rng.h"

namespace contentgen {

namespace {

constexpr double kPi = std::numbers::pi;
// One map cell: the game lays the pieces 64 units apart.
constexpr int kCell = 64;
constexpr unsigned kRoad = 0xf3e2b3, kRoadEdge = 0x7a5526, kDot = 0xfff3cf;
constexpr unsigned kGold = 0xe3b341, kGoldDark = 0x7c5312;

// A straight piece runs from the left edge to the right; a corner joins the top edge's
// middle to the left edge's middle round the top-left corner.
void roadPath(cairo_t* cr, bool corner) {
    if (corner) {
        cairo_arc(cr, 0, 0, kCell / 2.0, 0, kPi / 2);
    } else {
        cairo_move_to(cr, 0, kCell / 2.0);
        cairo_line_to(cr, kCell, kCell / 2.0);
    }
}

std::unique_ptr<Canvas> solidPiece(bool corner) {
    auto c = std::make_unique<Canvas>(kCell, kCell);
    cairo_t* cr = c->cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    roadPath(cr, corner);
    paint::rgb(cr, kRoadEdge);
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    roadPath(cr, corner);
    paint::rgb(cr, kRoad);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    return c;
}

std::unique_ptr<Canvas> dottedPiece(bool corner) {
    auto c = std::make_unique<Canvas>(kCell, kCell);
    cairo_t* cr = c->cr();
    const int dots = 2;
    for (int k = 0; k < dots; ++k) {
        const double t = (k + 0.5) / dots;
        double x, y;
        if (corner) {
            const double a = t * kPi / 2;
            x = kCell / 2.0 * std::cos(a);
            y = kCell / 2.0 * std::sin(a);
        } else {
            x = t * kCell;
            y = kCell / 2.0;
        }
        cairo_arc(cr, x, y, 6, 0, 2 * kPi);
        paint::rgb(cr, kRoadEdge);
        cairo_fill(cr);
        cairo_arc(cr, x, y, 4, 0, 2 * kPi);
        paint::rgb(cr, kDot);
        cairo_fill(cr);
    }
    return c;
}

std::unique_ptr<Canvas> levelPlate() {
    auto c = std::make_unique<Canvas>(kCell, kCell);
    cairo_t* cr = c->cr();
    const double r = kCell / 2.0 - 3;
    cairo_pattern_t* g =
        cairo_pattern_create_radial(kCell * 0.4, kCell * 0.35, 2, kCell / 2.0, kCell / 2.0, r);
    paint::stop(g, 0, 0xfff1b8);
    paint::stop(g, 1, kGold);
    cairo_arc(cr, kCell / 2.0, kCell / 2.0, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, kGoldDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c;
}

// The frame and the lock are 1.65 times a thumbnail's width; the hole fits a 2:3 thumbnail.
constexpr int kFrameW = 330, kFrameH = 430, kHoleX = 65, kHoleY = 65, kHoleW = 200, kHoleH = 300;

std::unique_ptr<Canvas> thumbFrame() {
    auto c = std::make_unique<Canvas>(kFrameW, kFrameH);
    cairo_t* cr = c->cr();
    const double inset = 36;
    paint::roundedRect(cr, inset, inset, kFrameW - 2 * inset, kFrameH - 2 * inset, 18);
    cairo_rectangle(cr, kHoleX + kHoleW, kHoleY, -kHoleW, kHoleH);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, inset, 0, kFrameH - inset);
    paint::stop(g, 0, 0xfbe7a1);
    paint::stop(g, 0.5, kGold);
    paint::stop(g, 1, 0x9a6a1c);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, kGoldDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c;
}

std::unique_ptr<Canvas> thumbLock(const GlyphLibrary& glyphs) {
    auto c = std::make_unique<Canvas>(kFrameW, kFrameH);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, kHoleX, kHoleY, kHoleW, kHoleH);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.1, 0.6);
    cairo_fill(cr);
    auto lock = glyphs.icon("\uF023", 110, 0xf4f0e6);
    cairo_set_source_surface(cr, lock->surface(), (kFrameW - lock->width()) / 2.0,
                             (kFrameH - lock->height()) / 2.0);
    cairo_paint(cr);
    return c;
}

std::unique_ptr<Canvas> cave(bool open) {
    const int w = 288, h = 216;
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    // The hill.
    cairo_move_to(cr, 6, h - 6);
    cairo_curve_to(cr, 20, 40, w - 20, 40, w - 6, h - 6);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 40, 0, h);
    paint::stop(g, 0, 0x9a8f7a);
    paint::stop(g, 1, 0x5a5040);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, 0x3a3226);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The mouth.
    cairo_move_to(cr, w * 0.3, h - 6);
    cairo_curve_to(cr, w * 0.32, h * 0.35, w * 0.68, h * 0.35, w * 0.7, h - 6);
    cairo_close_path(cr);
    paint::rgb(cr, open ? 0x140f0a : 0x3a3226);
    cairo_fill(cr);
    if (open) {
        cairo_arc(cr, w / 2.0, h * 0.72, 14, 0, 2 * kPi);
        paint::rgb(cr, 0xffd23f, 0.9);
        cairo_fill(cr);
        return c;
    }
    Rng rng(91);
    for (int k = 0; k < 7; ++k) {  // rocks across the mouth
        const double x = w * (0.34 + 0.055 * k), y = h - 22 - rng.range(0, 30);
        cairo_arc(cr, x, y, rng.range(14, 20), 0, 2 * kPi);
        paint::rgb(cr, paint::shade(0x8a8170, rng.range(-0.2, 0.2)));
        cairo_fill_preserve(cr);
        paint::rgb(cr, 0x3a3226);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return c;
}

std::unique_ptr<Canvas> digit(const GlyphLibrary& glyphs, char d) {
    const int w = 34, h = 48;
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    const std::string text(1, d);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            paint::rgb(cr, 0x3b2608);
            glyphs.centredText(cr, text, "Lato", false, true, 42, w / 2.0 + dx, h / 2.0 + dy);
            cairo_fill(cr);
        }
    paint::rgb(cr, 0xffffff);
    glyphs.centredText(cr, text, "Lato", false, true, 42, w / 2.0, h / 2.0);
    cairo_fill(cr);
    return c;
}

std::unique_ptr<Canvas> avatar(const GlyphLibrary& glyphs, const char* face, unsigned colour) {
    const int n = 128;
    auto c = std::make_unique<Canvas>(n, n);
    cairo_t* cr = c->cr();
    cairo_arc(cr, n / 2.0, n / 2.0, n / 2.0 - 4, 0, 2 * kPi);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(n * 0.4, n * 0.35, 4, n / 2.0, n / 2.0, n / 2.0);
    paint::stop(g, 0, paint::shade(colour, 0.45));
    paint::stop(g, 1, colour);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, 0xffffff);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    auto e = glyphs.emoji(face, 84);
    cairo_set_source_surface(cr, e->surface(), (n - e->width()) / 2.0, (n - e->height()) / 2.0);
    cairo_paint(cr);
    return c;
}

std::unique_ptr<Canvas> avatarLock(const GlyphLibrary& glyphs) {
    const int n = 128;
    auto c = std::make_unique<Canvas>(n, n);
    cairo_t* cr = c->cr();
    cairo_arc(cr, n / 2.0, n / 2.0, n / 2.0 - 4, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.08, 0.75);
    cairo_fill(cr);
    auto lock = glyphs.icon("\uF023", 56, 0xffffff);
    cairo_set_source_surface(cr, lock->surface(), (n - lock->width()) / 2.0,
                             (n - lock->height()) / 2.0);
    cairo_paint(cr);
    return c;
}

// Laid with its top edge along the view's edge; the wood fades into the map.
std::unique_ptr<Canvas> borderStrip() {
    const int w = 512, h = 28;
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    paint::verticalGradient(cr, 0, 0, w, 18, 0x5b3a17, 0x8a5a2b);
    paint::rgb(cr, 0x2e1c08);
    cairo_rectangle(cr, 0, 16, w, 2);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 18, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, 0, 18, w, h - 18);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

std::unique_ptr<Canvas> optionsButton(const GlyphLibrary& glyphs) {
    const int n = 128;
    auto c = std::make_unique<Canvas>(n, n);
    cairo_t* cr = c->cr();
    cairo_arc(cr, n / 2.0, n / 2.0, n / 2.0 - 4, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, n);
    paint::stop(g, 0, 0x2aa3b3);
    paint::stop(g, 1, 0x0d525a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, 0x06363c);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    auto gear = glyphs.icon("\uF013", 76, 0xffffff);
    cairo_set_source_surface(cr, gear->surface(), (n - gear->width()) / 2.0,
                             (n - gear->height()) / 2.0);
    cairo_paint(cr);
    return c;
}

}  // namespace

void MapArt::addPictures(const Add& add) const {
    add("straightDots", dottedPiece(false));
    add("straightSolid", solidPiece(false));
    add("cornerDots", dottedPiece(true));
    add("cornerSolid", solidPiece(true));
    add("level", levelPlate());
    add("thumb_border", thumbFrame());
    add("thumb_locked", thumbLock(glyphs_));
    add("cave_open_big", cave(true));
    add("cave_closed_big", cave(false));
    for (char d = '0'; d <= '9'; ++d)
        add("font/" + std::to_string(int(d)), digit(glyphs_, d));
    const std::pair<const char*, unsigned> faces[] = {
        {"\U0001F98A", 0xe2703a}, {"\U0001F43B", 0x8d5b3a}, {"\U0001F43C", 0x5d7a8c},
        {"\U0001F438", 0x4f9a3c}, {"\U0001F42F", 0xd99a2b}, {"\U0001F981", 0xc98a2a},
        {"\U0001F428", 0x7d8a99}, {"\U0001F430", 0xc76b9a}, {"\U0001F435", 0x9a6b3c},
        {"\U0001F419", 0x8a3cc7}, {"\U0001F989", 0x6b5a3c}, {"\U0001F427", 0x2f5fa8}};
    for (size_t i = 0; i < std::size(faces); ++i)
        add("avatar_" + std::to_string(i), avatar(glyphs_, faces[i].first, faces[i].second));
    add("avatarLock", avatarLock(glyphs_));
    add("seamless-border-up-down", borderStrip());
    add("button-options", optionsButton(glyphs_));
}

void MapArt::writeBackground(const std::filesystem::path& appDir) {
    const int n = 1024;
    Canvas c(n, n);
    cairo_t* cr = c.cr();
    paint::verticalGradient(cr, 0, 0, n, n, 0x6f9a4e, 0x3f6b34);
    Rng rng(2604);
    for (int k = 0; k < 160; ++k) {  // meadows and copses
        const double x = rng.range(0, n), y = rng.range(0, n), r = rng.range(20, 90);
        paint::rgb(cr, rng.chance(0.6) ? 0x2f5a2a : 0x9dbb62, rng.range(0.15, 0.35));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int k = 0; k < 6; ++k) {  // streams
        paint::rgb(cr, 0x6fb2c8, 0.5);
        cairo_set_line_width(cr, rng.range(8, 16));
        double x = rng.range(0, n), y = 0;
        cairo_move_to(cr, x, y);
        while (y < n) {
            y += 80;
            x += rng.range(-60, 60);
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    paint::grain(cr, n, n, rng, 0.08, 6000);
    std::filesystem::create_directories(appDir / "map");
    c.savePng(appDir / "map" / "mapbackground.png");
}

}  // namespace contentgen
