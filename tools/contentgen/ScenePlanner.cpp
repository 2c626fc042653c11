/*
 * Plans a scene from its index alone: style and layout first, then a shuffled choice of objects,
 * then the items with their places. A SceneBuilder appends items straight to the plan in drawing
 * order, from the reserved background through scenery, targets and ghosts to the reserved
 * foreground. All steps draw from one seeded generator, so adding, removing or reordering a draw
 * changes everything planned after it. Each placed picture is remembered, and later ones try to
 * avoid it.
 */
#include "ScenePlanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "Rng.h"

namespace contentgen {

namespace {

constexpr int kTargetsPerScene = 30;
constexpr int kSceneryPerScene = 3;

SceneLayout makeLayout(const SceneStyle& style, Rng& rng) {
    SceneLayout l;
    const double W = kSceneWidth, H = kSceneHeight;
    // Puts the line between 864 and 979 pixels down, leaving the lower third or more for the
    // floor.
    l.horizon = H * rng.range(0.6, 0.68);
    if (style.indoor) {
        l.windowW = W * rng.range(0.26, 0.34);
        l.windowH = H * rng.range(0.2, 0.26);
        // Either side keeps the same margin of 8% of the width.
        l.windowX = rng.chance(0.5) ? W * 0.08 : W * 0.92 - l.windowW;
        l.windowY = H * 0.07;
        // Shelves on the wall opposite the window, one above the other.
        double x0 = l.windowX < W / 2 ? W * 0.5 : W * 0.06;
        // The tops lie at 14%, 29% and 44% of the height, about 202, 418 and 634 pixels.
        for (int k = 0; k < 3; ++k)
            l.shelves.push_back({x0, x0 + W * 0.44, H * (0.14 + 0.15 * k)});
        l.shelves.push_back({W * 0.07, W * 0.47, H * 0.43});  // the long low shelf
        double tx = W * rng.range(0.18, 0.42);
        l.table = {tx, tx + W * 0.42, l.horizon + H * 0.05};
    } else {
        // By the sea the trees stand aside so that the water shows.
        if (style.water)
            l.treeX = {W * rng.range(0.02, 0.1), W * rng.range(0.9, 0.98)};
        else
            for (int k = 0; k < 4; ++k)
                l.treeX.push_back(W * (0.1 + 0.27 * k + rng.range(-0.05, 0.05)));
    }
    // The factors times 3.1 spread the bands over about 19%, 43%, 68% and 93% of the way from the
    // horizon to the bottom edge.
    for (double f : {0.06, 0.14, 0.22, 0.3})
        l.floorBands.push_back({W * 0.03, W * 0.97, l.horizon + (H - l.horizon) * f * 3.1});
    return l;
}

// One draw picks the kind of pose: 30% upright, 45% tilted up to 20 degrees, 13% leaning 25 to 60,
// 8% on a side and 4% upside down.
double pickRotation(Rng& rng) {
    const double r = rng.unit();
    const double deg = std::numbers::pi / 180;
    if (r < 0.3)
        return 0;
    if (r < 0.75)
        return rng.range(-20, 20) * deg;
    if (r < 0.88)
        return rng.range(25, 60) * deg * (rng.chance(0.5) ? 1 : -1);
    if (r < 0.96)
        return 90 * deg * (rng.chance(0.5) ? 1 : -1);
    return 180 * deg;
}

struct Box {
    double x, y, w, h;
    double overlap(const Box& o) const {
        // Both extents stop at zero; otherwise two boxes apart in both directions would multiply
        // two negatives into a false overlap.
        double ix = std::max(0.0, std::min(x + w, o.x + o.w) - std::max(x, o.x));
        double iy = std::max(0.0, std::min(y + h, o.y + o.h) - std::max(y, o.y));
        return ix * iy;
    }
};

// A place for a picture of w x h: standing on a surface, or anywhere in the scene; the try
// that covers earlier pictures least wins.
Box place(const SceneLayout& layout, std::vector<Box>& taken, double w, double h, bool onSurface,
          Rng& rng) {
    std::vector<Surface> surfaces = layout.shelves;
    // Outdoor layouts keep the table's zero width, so it is not offered as a surface there.
    if (layout.table.x1 > layout.table.x0)
        surfaces.push_back(layout.table);
    surfaces.insert(surfaces.end(), layout.floorBands.begin(), layout.floorBands.end());
    Box best{0, 0, w, h};
    // Larger than a real cover, so the first try is accepted and the result is a place that was
    // actually tried.
    double bestCover = 1e18;
    for (int attempt = 0; attempt < 40; ++attempt) {
        Box b{0, 0, w, h};
        if (onSurface) {
            const Surface& s = surfaces[rng.below(static_cast<int>(surfaces.size()))];
            // A picture wider than its surface still gets a valid range of one pixel at the left
            // end and hangs over on the right.
            b.x = rng.range(s.x0, std::max(s.x0 + 1, s.x1 - w));
            b.y = s.y - h + rng.range(-4, 8);
        } else {
            b.x = rng.range(-8, kSceneWidth - w + 8);
            b.y = rng.range(kSceneHeight * 0.05, kSceneHeight * 0.97 - h);
        }
        // Overlaps are summed, so an area hidden under two earlier pictures counts twice.
        double cover = 0;
        for (const auto& t : taken)
            cover += t.overlap(b);
        if (cover < bestCover) {
            bestCover = cover;
            best = b;
        }
        // Less than 8% covered is good enough: 800 square pixels for a 100 x 100 picture. Stopping
        // early means the number of draws depends on what was placed before.
        if (cover < w * h * 0.08)
            break;
    }
    taken.push_back(best);
    return best;
}

// Appends the items of one scene in drawing order, placing each picture as it goes.
class SceneBuilder {
public:
    // The plan needs its index, style and layout before this point: the folder is built from the
    // index here, and placing reads the others.
    SceneBuilder(ScenePlan& plan, const GlyphSet& glyphs, Rng& rng)
        : p_(plan),
          glyphs_(glyphs),
          rng_(rng),
          folder_("images/scenes/" + std::to_string(plan.index) + "/") {}

    // The picture size comes from the rotated glyph and must be known before a place is sought.
    // The returned reference points into the item vector and is valid only until the next item is
    // added.
    PlacedItem& addGlyph(const CatalogObject& o, const std::string& name, const std::string& type,
                         double size, double rotation, bool onSurface) {
        PlacedItem item = named(name, type);
        item.kind = PictureKind::glyph;
        item.object = o;
        item.size = size;
        item.rotation = rotation;
        auto [gw, gh] = glyphs_.size(o);
        std::tie(item.width, item.height) = ScenePlanner::pictureSize(gw, gh, size, rotation);
        Box b = place(p_.layout, taken_, item.width, item.height, onSurface, rng_);
        item.x = static_cast<int>(std::lround(b.x));
        item.y = static_cast<int>(std::lround(b.y));
        // Icons take one of four colours at full strength. Other objects keep their own colours,
        // and about three in ten get a faint wash of the scene's bottom colour.
        if (o.icon) {
            const unsigned colours[] = {p_.style.tint, p_.style.wood, 0x5a5a5a, 0x8a2a2a};
            item.tint = colours[rng_.below(4)];
            item.tintAmount = 1;
        } else if (rng_.chance(0.3)) {
            item.tint = p_.style.bottom;
            item.tintAmount = rng_.range(0.1, 0.22);
        }
        p_.items.push_back(item);
        return p_.items.back();
    }

    // A name the game treats by itself ("Background_back", "Foreground_back"): no picture.
    void addReserved(const std::string& name, const std::string& type) {
        p_.items.push_back(named(name, type));
    }

    void addScenery() {
        const auto& scenery = ObjectCatalog::scenery();
        for (int k = 0; k < kSceneryPerScene; ++k) {
            // Scenes step through the list three at a time and wrap round: with ten objects, scene
            // 3 would take entries 9, 0 and 1.
            const auto& o = scenery[(static_cast<size_t>(p_.index) * 3 + k) % scenery.size()];
            // Every third scene spells one scenery type oddly: an unknown type is drawn as scenery.
            std::string type = (k == 0 && p_.index % 3 == 0) ? "decoration" : "background";
            addGlyph(o, o.name, type, rng_.range(150, 210), 0, true);
        }
    }

    // The object with a soft shadow under it, named "<name>_back", that goes when it is found;
    // the shadow is listed first so that it lies underneath.
    void addWithCompanion(const CatalogObject& o, const std::string& name, const std::string& type,
                          double size) {
        p_.items.push_back(named(o.name + "_back", "background"));
        // An index, not a reference, because adding the owner may move the vector's storage. The
        // shadow is filled in afterwards, since it needs the owner's size and place.
        const size_t shadowAt = p_.items.size() - 1;
        const PlacedItem& owner = addGlyph(o, name, type, size, 0, true);
        PlacedItem& s = p_.items[shadowAt];
        s.kind = PictureKind::companion;
        // Rounds up to even sizes: an owner 110 x 110 gets a shadow 144 x 28. It is centred on the
        // owner's bottom edge less the padding, where the object itself ends.
        s.width = (owner.width * 13 / 10 + 1) / 2 * 2;
        s.height = std::max(16, (owner.height / 4 + 1) / 2 * 2);
        s.x = owner.x + owner.width / 2 - s.width / 2;
        s.y = owner.y + owner.height - s.height / 2 - ScenePlanner::kPadding;
    }

    // One object standing in two places: the game keeps the item and skips the copy whose
    // source lies in a "locations" folder.
    void addSecondLocation(PlacedItem& item) {
        // Set before copying, so both entries carry the mark. The copy has no picture kind and
        // needs no region, but its place is still reserved.
        item.multiLocation = true;
        PlacedItem copy = item;
        copy.kind = PictureKind::none;
        copy.source = folder_ + "locations/" + item.regionName() + "_location2.png";
        Box b = place(p_.layout, taken_, item.width, item.height, false, rng_);
        copy.x = static_cast<int>(b.x);
        copy.y = static_cast<int>(b.y);
        p_.items.push_back(copy);
    }

    void addTargets(const std::vector<CatalogObject>& targets) {
        // The position in the shuffled list picks the special cases: the first is always hidden,
        // the second gets a shadow, the third a second place. The fourth and fifth carry odd
        // spellings in some scenes.
        for (size_t k = 0; k < targets.size(); ++k) {
            const auto& o = targets[k];
            std::string name = o.name, type = k == 0 ? "always" : "normal";
            if (k == 3 && p_.index % 4 == 1)
                type = "normal ";  // a trailing blank still reads as normal
            if (k == 4 && p_.index % 4 == 2)
                name = "  " + name + " ";  // blanks around a name are trimmed
            const double size = rng_.chance(0.2) ? rng_.range(60, 80) : rng_.range(80, 150);
            // Drawn for the second target too, though that one stands upright; the draw still
            // moves the generator on.
            const double rotation = pickRotation(rng_);
            if (k == 1) {
                addWithCompanion(o, name, type, size);
                continue;
            }
            PlacedItem& item = addGlyph(o, name, type, size, rotation, rng_.chance(0.62));
            if (k == 2)
                addSecondLocation(item);
        }
    }

    void addGhosts() {
        const auto& ghost = ObjectCatalog::ghost();
        // Both ghosts share one glyph and differ in name and size. They tilt up to about 17
        // degrees and may float anywhere, as they need no surface.
        addGlyph(ghost, "Ghost", "ghost", 120, rng_.range(-0.3, 0.3), false);
        addGlyph(ghost, "Little ghost", "ghost", 80, rng_.range(-0.3, 0.3), false);
    }

private:
    PlacedItem named(const std::string& name, const std::string& type) const {
        PlacedItem item;
        item.name = name;
        item.type = type;
        // The path uses the trimmed name, so "  cup " in scene 2 reads images/scenes/2/cup.png
        // while the item keeps its blanks.
        item.source = folder_ + item.regionName() + ".png";
        return item;
    }

    ScenePlan& p_;
    const GlyphSet& glyphs_;
    Rng& rng_;
    std::string folder_;
    std::vector<Box> taken_;
};

// Shuffles the catalogue (Fisher-Yates): the first names hide, later ones become clutter.
std::vector<CatalogObject> chooseTargets(ScenePlan& p, Rng& rng) {
    std::vector<CatalogObject> pool = ObjectCatalog::targets();
    for (size_t k = pool.size(); k > 1; --k)
        std::swap(pool[k - 1], pool[rng.below(static_cast<int>(k))]);
    std::vector<CatalogObject> targets;
    std::set<std::string> names;
    // Scene 0 asks for 36 targets, the others for 30; a catalogue with fewer distinct names simply
    // gives fewer.
    const size_t wanted = kTargetsPerScene + (p.index == 0 ? 6 : 0);
    for (const auto& o : pool) {
        // Once the targets are full, the name is no longer inserted, so the set holds target names
        // only. The second test then keeps an object that shares a target's name out of the
        // clutter.
        if (targets.size() < wanted && names.insert(o.name).second)
            targets.push_back(o);
        else if (!names.count(o.name) && p.clutter.size() < 26)
            p.clutter.push_back(o);
    }
    return targets;
}

}  // namespace

std::pair<int, int> ScenePlanner::pictureSize(int glyphW, int glyphH, double size,
                                              double rotation) {
    // Only the glyph's proportions matter, and at least one side must be positive. A 200 x 100
    // glyph at size 100 is scaled by 0.5 to 100 x 50 before turning and padding.
    const double s = size / std::max(glyphW, glyphH);
    const double c = std::abs(std::cos(rotation)), n = std::abs(std::sin(rotation));
    auto even = [](double v) {
        return (static_cast<int>(std::ceil(v)) + 2 * kPadding + 1) / 2 * 2;
    };
    // The upright box around the turned glyph; absolute sine and cosine make a tilt to either side
    // give the same size.
    return {even(glyphW * s * c + glyphH * s * n), even(glyphW * s * n + glyphH * s * c)};
}

ScenePlan ScenePlanner::plan(int index) const {
    ScenePlan p;
    p.index = index;
    // The seed depends on the index alone, so a scene comes out the same whichever others are
    // planned and in whatever order.
    p.seed = 0x5eed0000u + static_cast<uint32_t>(index) * 7919u;
    p.style = SceneStyle::forScene(index);
    Rng rng(p.seed);
    p.layout = makeLayout(p.style, rng);
    const auto targets = chooseTargets(p, rng);
    SceneBuilder scene(p, glyphs_, rng);
    // These calls fix the drawing order, and earlier pictures get the freer places.
    scene.addReserved("Background_back", "background");
    scene.addScenery();
    scene.addTargets(targets);
    scene.addGhosts();
    // The foreground's own type does not matter; some scenes say "normal" to prove it.
    scene.addReserved("Foreground_back", index % 5 == 4 ? "normal" : "foreground");
    return p;
}

}  // namespace contentgen
