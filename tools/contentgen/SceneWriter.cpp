/*
 * Paints every picture of a scene once at factor 2, halves it for factor 1 and saves both sets.
 * The region name ties the steps together: it is the key in the atlases and in the picture maps,
 * so items with the same name share one picture. The same canvases are then layered again into the
 * finished scene, which is returned and, if a preview folder was given, saved there at both
 * factors.
 */
#include "SceneWriter.h"

#include <map>

#include "Atlas.h"
#include "BackgroundPainter.h"
#include "DepthMapPainter.h"
#include "ForegroundPainter.h"
#include "ItemPainter.h"

namespace contentgen {

namespace {

// "<folder>/<factor>x/<stem><scene><extension>", the pattern of every per-level file.
std::filesystem::path levelFile(const char* folder, int factor, const char* stem, int scene,
                                const char* extension) {
    // For example ("game", 2, "bg", 7, ".jpg") gives game/2x/bg7.jpg.
    return std::filesystem::path(folder) / (std::to_string(factor) + "x") /
           (stem + std::to_string(scene) + extension);
}

// The scene as the player sees it at one factor (ghosts left out: they start invisible).
std::unique_ptr<Canvas> composite(const Canvas& bg, const Canvas& fg, const ScenePlan& plan,
                                  const std::map<std::string, std::unique_ptr<Canvas>>& pictures,
                                  double scale) {
    // Item positions are in 2x pixels, so scale is 1 for factor 2 and 0.5 for factor 1; bg, fg and
    // pictures must all belong to that same factor. Items are painted in plan order, so a later
    // one covers an earlier one, and the foreground covers them all.
    auto out = std::make_unique<Canvas>(bg.width(), bg.height());
    cairo_t* cr = out->cr();
    cairo_set_source_surface(cr, bg.surface(), 0, 0);
    cairo_paint(cr);
    for (const auto& item : plan.items) {
        if (item.kind == PictureKind::none || item.type == "ghost")
            continue;
        // Throws if the region was never painted, so every item that gets this far must have
        // passed needsRegion() in write().
        const auto& pic = *pictures.at(item.regionName());
        cairo_set_source_surface(cr, pic.surface(), item.x * scale, item.y * scale);
        cairo_paint(cr);
    }
    cairo_set_source_surface(cr, fg.surface(), 0, 0);
    cairo_paint(cr);
    return out;
}

}  // namespace

std::filesystem::path SceneWriter::atlasXml(int factor, int scene) {
    return levelFile("game", factor, "scene", scene, ".xml");
}
std::filesystem::path SceneWriter::atlasImage(int factor, int scene) {
    return levelFile("scenes", factor, "scene", scene, ".png");
}
std::filesystem::path SceneWriter::background(int factor, int scene) {
    return levelFile("game", factor, "bg", scene, ".jpg");
}
std::filesystem::path SceneWriter::foreground(int factor, int scene) {
    return levelFile("scenes", factor, "fg", scene, ".png");
}
// There is one map for both factors, hence no factor folder in the path.
std::filesystem::path SceneWriter::depthMap(int scene) {
    return std::filesystem::path("game/maps") / ("map" + std::to_string(scene) + ".jpg");
}

std::unique_ptr<Canvas> SceneWriter::write(const ScenePlan& plan) const {
    const int n = plan.index;
    // The outer key is the factor, 1 or 2.
    std::map<int, std::map<std::string, std::unique_ptr<Canvas>>> pictures;
    ItemPainter items(glyphs_);
    Atlas atlas1, atlas2;
    for (const auto& item : plan.items) {
        // The factor 2 map doubles as the record of what is done: a second item with the same
        // region name is skipped, so the first one decides how the picture looks.
        if (!item.needsRegion() || pictures[2].count(item.regionName()))
            continue;
        auto pic2 = items.paint(item);
        auto pic1 = pic2->scaled(0.5);
        // The atlas gets a full-size copy, because the canvas itself moves into the map below and
        // is needed again for the composite.
        atlas1.add(item.regionName(), pic1->scaled(1));
        atlas2.add(item.regionName(), pic2->scaled(1));
        pictures[1][item.regionName()] = std::move(pic1);
        pictures[2][item.regionName()] = std::move(pic2);
    }
    atlas1.write(appDir_ / atlasImage(1, n), appDir_ / atlasXml(1, n), 512);
    atlas2.write(appDir_ / atlasImage(2, n), appDir_ / atlasXml(2, n), 1024);

    auto bg2 = BackgroundPainter(glyphs_).paint(plan);
    auto bg1 = bg2->scaled(0.5);
    bg2->saveJpg(appDir_ / background(2, n));
    bg1->saveJpg(appDir_ / background(1, n));
    auto fg2 = ForegroundPainter().paint(plan);
    auto fg1 = fg2->scaled(0.5);
    fg2->savePng(appDir_ / foreground(2, n));
    fg1->savePng(appDir_ / foreground(1, n));
    DepthMapPainter().paint(plan)->saveJpg(appDir_ / depthMap(n));

    // The 2x scene is always composed because it is the return value; the 1x one exists only for
    // the preview.
    auto scene2 = composite(*bg2, *fg2, plan, pictures[2], 1);
    if (previewDir_) {
        composite(*bg1, *fg1, plan, pictures[1], 0.5)
            ->savePng(*previewDir_ / ("scene" + std::to_string(n) + "_1x.png"));
        scene2->savePng(*previewDir_ / ("scene" + std::to_string(n) + "_2x.png"));
    }
    return scene2;
}

}  // namespace contentgen
