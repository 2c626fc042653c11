/*
 * Draws a fixed set of adverts, saves each as a PNG, and reuses the same canvases as tiles on two
 * larger "More Games" pages saved as JPEG. The advert table supplies both the picture file names
 * and the ids in the XML feeds, which keeps the feeds and the files in step. write() runs it all:
 * the pictures have to be drawn before the pages, because the pages paint from the canvases still
 * in memory.
 */
#include "AdvertArt.h"

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "GlyphLibrary.h"
#include "Paint.h"
#include "XmlFile.h"

namespace contentgen {

namespace {

// Size of an advert picture and also of a tile on the pages, so changing it moves the page layout
// as well.
constexpr int kWidth = 300, kHeight = 250;

struct DemoAdvert {
    std::string id;
    std::string title;
    std::string tagline;
    std::string glyph;
    unsigned top, bottom;
};

// The table is a function-local static, so the references and the row pointers taken from it in
// write() stay valid for the rest of the run.
const std::vector<DemoAdvert>& demoAdverts() {
    static const std::vector<DemoAdvert> adverts = {
        {"1", "Tide Pool Tales", "Find the treasures of the shore", "\U0001F41A", 0x2a8fbd,
         0x0d3b66},
        {"2", "Clockwork Garden", "Wind up every flower", "\U0001F33B", 0x6aa84f, 0x274e13},
        {"3", "Starlit Attic", "A hundred trunks, one key", "\U0001F5DD", 0x8e5ab5, 0x2e1a47},
    };
    return adverts;
}

void drawAdvert(const GlyphLibrary& glyphs, const DemoAdvert& advert, Canvas& out) {
    cairo_t* cr = out.cr();
    paint::verticalGradient(cr, 0, 0, kWidth, kHeight, advert.top, advert.bottom);
    paint::vignette(cr, kWidth, kHeight, 0.35);
    auto picture = glyphs.emoji(advert.glyph, 92);
    cairo_set_source_surface(cr, picture->surface(), (kWidth - picture->width()) / 2.0, 22);
    cairo_paint(cr);
    glyphs.centredText(cr, advert.title, "Lobster Two", true, true, 32, kWidth / 2.0, 146);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes on first and keeps the path; the fill then covers its inner half, leaving
    // about 2.5 of the 5 pixels showing around the letters.
    paint::rgb(cr, 0x1a1000, 0.8);
    cairo_stroke_preserve(cr);
    paint::rgb(cr, 0xfff3c4);
    cairo_fill(cr);
    glyphs.centredText(cr, advert.tagline, "Lato", true, true, 15, kWidth / 2.0, 176);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    // Centred by its numbers: 90 + 120 + 90 = 300. The radius is half the height, which gives
    // round ends, and the label's y of 214 is the middle, 196 + 18.
    paint::roundedRect(cr, 90, 196, 120, 36, 18);
    paint::rgb(cr, 0xf0a800);
    cairo_fill(cr);
    glyphs.centredText(cr, "Play now", "Lato", true, true, 17, kWidth / 2.0, 214);
    paint::rgb(cr, 0x3a2200);
    cairo_fill(cr);
    // Inset by one pixel so that the 2 pixel line, centred on this path, lies wholly inside the
    // picture.
    paint::roundedRect(cr, 1, 1, kWidth - 2, kHeight - 2, 6);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
}

// Ids and links are joined in unchanged, so they must already be valid inside a quoted XML
// attribute. The imageUrl is relative to the folder that holds ads.
void writeFeed(const std::vector<std::pair<const DemoAdvert*, std::string>>& rows,
               const std::filesystem::path& file) {
    std::string text = "<adverts>\n";
    for (const auto& [advert, link] : rows)
        text += "  <advert id=\"" + advert->id + "\" imageUrl=\"ads/advert" + advert->id +
                ".png\" link=\"" + link + "\"/>\n";
    saveXmlText(text + "</adverts>\n", file);
}

/// The more-games page's packaged picture: the demo adverts as tiles under a title.
void drawMoreGames(const GlyphLibrary& glyphs, const std::vector<const Canvas*>& tiles,
                   Canvas& out) {
    cairo_t* cr = out.cr();
    const double w = out.width(), h = out.height();
    const bool landscape = w > h;
    paint::verticalGradient(cr, 0, 0, w, h, 0x1d3557, 0x0b1626);
    paint::vignette(cr, out.width(), out.height(), 0.4);
    glyphs.centredText(cr, "More Games", "Lobster Two", true, true, 64, w / 2, landscape ? 70 : 90);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::rgb(cr, 0x3a2200);
    cairo_stroke_preserve(cr);
    paint::rgb(cr, 0xf3cf6e);
    cairo_fill(cr);
    const double gap = landscape ? 24 : 16;
    for (size_t i = 0; i < tiles.size(); ++i) {
        double x, y;
        if (landscape) {
            // Centres a row of exactly three tiles: (1024 - 900 - 48) / 2 = 38, so they start at
            // 38, 362 and 686.
            x = (w - 3 * kWidth - 2 * gap) / 2 + static_cast<double>(i) * (kWidth + gap);
            y = 160;
        } else {
            // One column: on a 600 x 1024 page x is 150 and the tiles start at y 170, 436 and 702,
            // ending at 952, above the closing line at 992.
            x = (w - kWidth) / 2;
            y = 170 + static_cast<double>(i) * (kHeight + gap);
        }
        cairo_set_source_surface(cr, tiles[i]->surface(), x, y);
        cairo_paint(cr);
    }
    glyphs.centredText(cr, "Tap to return to the game", "Lato", true, true, 24, w / 2,
                       landscape ? h - 80 : h - 32);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

}  // namespace

void AdvertArt::write(const std::filesystem::path& appDir) const {
    const auto dir = appDir / "ads";
    // Also creates appDir itself when it is missing, which the two JPEG files rely on.
    std::filesystem::create_directories(dir);
    std::vector<std::unique_ptr<Canvas>> pictures;
    for (const auto& advert : demoAdverts()) {
        pictures.push_back(std::make_unique<Canvas>(kWidth, kHeight));
        drawAdvert(glyphs_, advert, *pictures.back());
        pictures.back()->savePng(dir / ("advert" + advert.id + ".png"));
    }
    std::vector<const Canvas*> tiles;
    for (const auto& picture : pictures)
        tiles.push_back(picture.get());
    Canvas landscape(1024, 600), portrait(600, 1024);
    drawMoreGames(glyphs_, tiles, landscape);
    drawMoreGames(glyphs_, tiles, portrait);
    landscape.saveJpg(appDir / "moregamesL.jpg");
    portrait.saveJpg(appDir / "moregamesP.jpg");
    // The links below are matched to the adverts by position, so reordering the table means
    // reordering them too.
    const auto& ads = demoAdverts();
    writeFeed({{&ads[0], "https://moss-lantern.example/games/tide-pool-tales"},
               {&ads[1], "https://moss-lantern.example/games/clockwork-garden"},
               {&ads[2], "https://moss-lantern.example/games/starlit-attic"}},
              dir / "adverts-desktop.xml");
    writeFeed({{&ads[0], "appworld://content/41000001"}}, dir / "adverts-appworld.xml");
    writeFeed({{&ads[0], "nookdetails://2940041000001"}}, dir / "adverts-nook.xml");
    writeFeed({{&ads[0], "amzn://apps/android?p=moss.tidepool"}}, dir / "adverts-kindle.xml");
}

}  // namespace contentgen
