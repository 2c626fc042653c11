/*
 * Draws the interface pictures in memory with cairo and writes them as PNG files and one atlas.
 * Each helper above the public entry point returns a finished canvas that its caller owns, and
 * nothing touches the disk until UiArt::write runs. There, standalone pictures are gathered in a
 * list and saved one by one, while coin frames, stars, mode icons and the map pictures go through
 * one callback into the atlas, which is written once all of them are in. When a sheet path is
 * given, the callback also keeps copies, and both groups are laid out on one preview picture.
 */
#include "UiArt.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Atlas.h"
#include "GlyphLibrary.h"
#include "MapArt.h"
#include "Match3Art.h"
#include "MenuIcons.h"
#include "Paint.h"
#include "PairsArt.h"
#include "SlotsArt.h"

namespace contentgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr unsigned kTeal = 0x158390, kGold = 0xfedf39;

// A glossy rounded button face; `margin` is the corner region the nine-slice grid keeps.
std::unique_ptr<Canvas> buttonSkin(int w, int h, double radius, unsigned colour, bool pressed) {
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    const double inset = 2;
    paint::roundedRect(cr, inset, inset + (pressed ? 1 : 0), w - 2 * inset, h - 2 * inset - 2,
                       radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    paint::stop(g, 0, paint::shade(colour, pressed ? -0.15 : 0.35));
    paint::stop(g, 0.5, paint::shade(colour, pressed ? -0.25 : 0));
    paint::stop(g, 1, paint::shade(colour, pressed ? -0.45 : -0.3));
    cairo_set_source(cr, g);
    // Filling with preserve keeps the path, so the outline below follows the same shape. The
    // context holds its own reference to the gradient, so it can be released here.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, paint::shade(colour, -0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (!pressed) {  // the shine on the upper half
        // For the 67 px high skin the shine is 63 * 0.42, about 26 px, and ends near row 31, just
        // above the middle.
        paint::roundedRect(cr, inset + 3, inset + 3, w - 2 * inset - 6, (h - 2 * inset) * 0.42,
                           radius * 0.7);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        cairo_fill(cr);
    }
    return c;
}

// The band fills rows 8 to 32 of the 40, with a 2 px dark line along each edge and transparent
// rows above and below.
std::unique_ptr<Canvas> panelBorder() {
    auto c = std::make_unique<Canvas>(960, 40);
    cairo_t* cr = c->cr();
    paint::verticalGradient(cr, 0, 8, 960, 24, 0xf6e7a8, 0x9a6d1f);
    paint::rgb(cr, 0x6a4a12);
    cairo_rectangle(cr, 0, 8, 960, 2);
    cairo_rectangle(cr, 0, 30, 960, 2);
    cairo_fill(cr);
    // 960 / 48 gives 20 diamonds, the last at x = 936. The half step of 24 left at both ends keeps
    // the spacing even where two copies of the strip meet.
    for (double x = 24; x < 960; x += 48) {  // a row of small diamonds
        paint::rgb(cr, 0xfff6cc);
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x + 8, 20);
        cairo_line_to(cr, x, 28);
        cairo_line_to(cr, x - 8, 20);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    return c;
}

// A tile that repeats without seams: every speck is drawn again one tile over.
std::unique_ptr<Canvas> tile(unsigned base, unsigned fleck, uint32_t seed, int fibres) {
    const int n = 256;
    auto c = std::make_unique<Canvas>(n, n);
    cairo_t* cr = c->cr();
    paint::rgb(cr, base);
    cairo_paint(cr);
    Rng rng(seed);
    for (int k = 0; k < fibres; ++k) {
        // Position, length, angle and opacity are drawn once per fibre, ahead of the offset loops,
        // because the nine copies must line up across the tile's edges. A fibre starting at x =
        // 250 and running 20 px to the right is cut at 256; its copy at dx = -1 starts at -6 and
        // supplies the missing part on the left. One tile of offset is enough, since no fibre is
        // longer than 22 px.
        const double x = rng.range(0, n), y = rng.range(0, n), len = rng.range(4, 22),
                     a = rng.range(0, kPi), alpha = rng.range(0.04, 0.14);
        const unsigned col = rng.chance(0.5) ? fleck : paint::shade(base, 0.25);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                paint::rgb(cr, col, alpha);
                cairo_set_line_width(cr, rng.range(0.6, 1.6));
                cairo_move_to(cr, x + dx * n, y + dy * n);
                cairo_rel_line_to(cr, len * std::cos(a), len * std::sin(a));
                cairo_stroke(cr);
            }
    }
    return c;
}

// White fades from opaque in the centre to fully transparent at radius n / 2. Beyond that radius
// cairo extends the last stop, so the corners stay transparent and the square shape does not show.
std::unique_ptr<Canvas> softDot(int n) {
    auto c = std::make_unique<Canvas>(n, n);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(n / 2.0, n / 2.0, 0, n / 2.0, n / 2.0, n / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c->cr(), g);
    cairo_paint(c->cr());
    cairo_pattern_destroy(g);
    return c;
}

// Adds a closed five-pointed star to the current path and leaves filling or stroking to the
// caller. Ten corners 36 degrees apart alternate between the outer radius (even k) and the inner
// one. The first points straight up, because y grows downwards; a positive `turn`, in radians,
// leans the star to the right.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn) {
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 ? inner : outer, a = -kPi / 2 + turn + k * kPi / 5;
        if (k == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

std::unique_ptr<Canvas> starParticle(int n) {
    auto c = std::make_unique<Canvas>(n, n);
    starPath(c->cr(), n / 2.0, n / 2.0, n * 0.48, n * 0.2, 0);
    cairo_set_source_rgb(c->cr(), 1, 1, 1);
    cairo_fill(c->cr());
    return c;
}

std::unique_ptr<Canvas> ratingStar(bool earned, double turn) {
    const int n = 128;
    auto c = std::make_unique<Canvas>(n, n);
    cairo_t* cr = c->cr();
    // A star reaches further up from its centre than down, so it is moved 3 px lower to look
    // centred: untilted, its tip is at about y = 7 and its lower points at about y = 116 of 128.
    starPath(cr, n / 2.0, n / 2.0 + 3, n * 0.47, n * 0.22, turn);
    // Both branches leave the path in place and set the outline colour that the shared stroke
    // below uses.
    if (earned) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, n);
        paint::stop(g, 0, 0xfff3a0);
        paint::stop(g, 0.55, 0xf7b500);
        paint::stop(g, 1, 0xc97a00);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        paint::rgb(cr, 0x8a4e00);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill_preserve(cr);
        paint::rgb(cr, 0xb0b8bc);
    }
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c;
}

// Frame k of the spinning coin: the coin turns about its upright axis one step of a seventh of
// a half turn per frame, so frame 13 (the resting frame) and frame 6 (the button icon) face the
// viewer.
std::unique_ptr<Canvas> coinFrame(int k) {
    const int n = 96;
    auto c = std::make_unique<Canvas>(n, n);
    cairo_t* cr = c->cr();
    const double turn = (k - 13) * kPi / 7;
    // The floor keeps the horizontal scale above zero, since cairo cannot work with a matrix that
    // has no inverse. Whole frame numbers stay clear of it: the narrowest, such as k = 16, gives
    // cos(3 * pi / 7), about 0.22.
    const double sx = std::max(0.08, std::abs(std::cos(turn)));
    const double r = n * 0.45;
    cairo_translate(cr, n / 2.0, n / 2.0);
    paint::rgb(cr, 0x9a6a00);  // the edge shows as the coin turns away
    cairo_save(cr);
    cairo_translate(cr, 6 * std::sin(turn), 0);
    cairo_scale(cr, sx, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    // The path is not part of the saved state, so the shifted, squeezed disc survives the restore
    // and only the transform is undone. The face is then drawn without the shift and hides all but
    // a sliver of up to 6 px; when the coin faces the viewer the shift is zero and no edge shows.
    cairo_restore(cr);
    cairo_fill(cr);
    // This scale stays in force to the end, so gradient, ring and star narrow together with the
    // face.
    cairo_scale(cr, sx, 1);
    cairo_pattern_t* g = cairo_pattern_create_linear(-r, -r, r, r);
    paint::stop(g, 0, 0xfff4b0);
    paint::stop(g, 0.5, kGold);
    paint::stop(g, 1, 0xd29a00);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    paint::rgb(cr, 0xb07800);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, 0, 0, r * 0.78, 0, 2 * kPi);
    cairo_stroke(cr);
    starPath(cr, 0, 2, r * 0.5, r * 0.22, 0);
    paint::rgb(cr, 0xc98a00);
    cairo_fill(cr);
    return c;
}

std::unique_ptr<Canvas> modeIcon(const GlyphLibrary& glyphs, const char* glyph) {
    const int n = 96;
    auto c = std::make_unique<Canvas>(n, n);
    cairo_t* cr = c->cr();
    cairo_arc(cr, n / 2.0, n / 2.0, n * 0.46, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    paint::rgb(cr, 0x0d525a);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    auto g = glyphs.icon(glyph, 56, 0x0d525a);
    // Offsets come from the glyph's real size, so glyphs of different widths are all centred on
    // the disc.
    cairo_set_source_surface(cr, g->surface(), (n - g->width()) / 2.0, (n - g->height()) / 2.0);
    cairo_paint(cr);
    return c;
}

std::unique_ptr<Canvas> linkButton(const GlyphLibrary& glyphs, const char* glyph, unsigned colour) {
    const int n = 128;
    auto c = std::make_unique<Canvas>(n, n);
    paint::roundedRect(c->cr(), 4, 4, n - 8, n - 8, 24);
    paint::rgb(c->cr(), colour);
    cairo_fill(c->cr());
    auto g = glyphs.icon(glyph, 84, 0xffffff);
    cairo_set_source_surface(c->cr(), g->surface(), (n - g->width()) / 2.0,
                             (n - g->height()) / 2.0);
    cairo_paint(c->cr());
    return c;
}

// The padlock over locked level thumbnails: a white glyph, dimmed by the game.
std::unique_ptr<Canvas> lockIcon(const GlyphLibrary& glyphs) {
    const int n = 96;
    auto c = std::make_unique<Canvas>(n, n);
    auto g = glyphs.icon("\uF023", 84, 0xffffff);
    cairo_set_source_surface(c->cr(), g->surface(), (n - g->width()) / 2.0,
                             (n - g->height()) / 2.0);
    cairo_paint(c->cr());
    return c;
}

}  // namespace

// Standalone pictures must be in `files` before the saving loop, and atlas pictures must go
// through `add` before atlas.write. `files` keeps its canvases after saving, because the sheet at
// the end draws them again.
void UiArt::write(const std::filesystem::path& uiDir,
                  const std::optional<std::filesystem::path>& sheet) const {
    std::vector<std::pair<std::string, std::unique_ptr<Canvas>>> files;
    // Skins: each grid's outer margins twice plus its centre gives the texture size.
    files.emplace_back("mainMenuBtn_2x", buttonSkin(72, 67, 18, kTeal, false));
    files.emplace_back("mainMenuBtn_1x", buttonSkin(42, 41, 11, kTeal, false));
    files.emplace_back("mainMenuBtnBig_2x", buttonSkin(47, 105, 14, kTeal, false));
    files.emplace_back("mainMenuBtnBig_1x", buttonSkin(30, 65, 9, kTeal, false));
    files.emplace_back("menu-btn_2x", buttonSkin(46, 45, 14, kTeal, false));
    files.emplace_back("menu-btn_1x", buttonSkin(28, 27, 8, kTeal, false));
    files.emplace_back("menu-btn-d_2x", buttonSkin(46, 45, 14, kTeal, true));
    files.emplace_back("menu-btn-d_1x", buttonSkin(28, 27, 8, kTeal, true));
    files.emplace_back("panel-border", panelBorder());
    files.emplace_back("overlay-bg", tile(0x22404a, 0x0e2228, 11, 1400));
    files.emplace_back("gameBgTexture", tile(0xf1e6cc, 0xb9a37a, 12, 1800));
    // Frame 13 faces the viewer; 96 px * 4 / 3 makes it 128 px.
    files.emplace_back("token", coinFrame(13)->scaled(4.0 / 3));
    files.emplace_back("particle", softDot(64));
    files.emplace_back("starParticle", starParticle(64));
    files.emplace_back("star_particle", starParticle(32));
    files.emplace_back("lock", lockIcon(glyphs_));
    files.emplace_back("facebook", linkButton(glyphs_, "\uF09A", 0x3b5998));
    files.emplace_back("plumcrest", linkButton(glyphs_, "\uF1BB", 0x6a2a5a));
    for (auto& icon : drawMenuIcons(glyphs_))
        files.push_back(std::move(icon));
    files.emplace_back("card_front", cardFront());
    files.emplace_back("card_back", cardBack(glyphs_));
    for (auto& [name, canvas] : files)
        canvas->savePng(uiDir / (name + ".png"));

    Atlas atlas;
    std::vector<std::unique_ptr<Canvas>> shown;
    // The copy for the sheet has to be taken first, because the atlas takes over the canvas.
    auto add = [&](const std::string& name, std::unique_ptr<Canvas> c) {
        if (sheet)
            shown.push_back(c->scaled(1));
        atlas.add(name, std::move(c));
    };
    // 28 frames make two full turns, named piece0/diamond0000 to piece0/diamond0027.
    for (int k = 0; k < 28; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "piece0/diamond%04d", k);
        add(name, coinFrame(k));
    }
    add("star_empty", ratingStar(false, 0));
    // The outer two earned stars lean about 7 degrees to the left and right.
    add("star_0", ratingStar(true, -0.12));
    add("star_1", ratingStar(true, 0));
    add("star_2", ratingStar(true, 0.12));
    const std::pair<const char*, const char*> modes[] = {{"modes/picture", "\uF03E"},
                                                         {"modes/word", "\uF031"},
                                                         {"modes/silhouette", "\uF007"},
                                                         {"modes/random", "\uF074"},
                                                         {"modes/timed", "\uF017"},
                                                         {"modes/challenge", "\uF0E7"},
                                                         // The mini-game menus' icons.
                                                         {"pairs", "\uF24D"},
                                                         {"match3", "\uF219"},
                                                         {"arcade", "\uF11B"},
                                                         {"classic", "\uF009"}};
    for (const auto& [name, glyph] : modes)
        add(name, modeIcon(glyphs_, glyph));
    MapArt(glyphs_).addPictures(add);
    // This goes to the folder above `uiDir`, so the path must not end in a separator: the parent
    // of a/ui is a, but that of a/ui/ is a/ui.
    MapArt::writeBackground(uiDir.parent_path());
    atlas.write(uiDir / "uiAtlas.png", uiDir / "uiAtlas.xml", 1024);
    writeMatch3Art(uiDir);
    writeSlotsArt(glyphs_, uiDir);

    // The rest only builds the sheet, which shows `files` and `shown`; pictures written directly
    // by the map background, match-3 and slots calls do not appear on it.
    if (!sheet)
        return;
    Canvas out(1100, 1500);
    cairo_t* cr = out.cr();
    paint::rgb(cr, 0x3a3f44);
    cairo_paint(cr);
    double x = 10, y = 10, row = 0;
    // Fills rows from left to right with 10 px gaps, each row as high as its tallest picture. The
    // eight button skins take x to 429, so the 960 px panel border wraps to y = 10 + 105 + 10 =
    // 125.
    auto place = [&](const Canvas& c) {
        if (x + c.width() > out.width()) {
            x = 10;
            y += row + 10;
            row = 0;
        }
        cairo_set_source_surface(cr, c.surface(), x, y);
        cairo_paint(cr);
        x += c.width() + 10;
        row = std::max(row, static_cast<double>(c.height()));
    };
    for (auto& [name, canvas] : files)
        place(*canvas);
    for (auto& c : shown)
        place(*c);
    out.savePng(*sheet);
}

}  // namespace contentgen
