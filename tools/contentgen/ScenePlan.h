#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ObjectCatalog.h"
#include "SceneStyle.h"

namespace contentgen {

/// Scene size in pixels of the double-resolution (2x) picture, the unit of the scene data.
constexpr int kSceneWidth = 960;
constexpr int kSceneHeight = 1440;

/// A horizontal surface objects can stand on (shelf, table top, floor band).
struct Surface {
    double x0, x1, y;
};

/// The furniture or landscape of a scene, shared by the placement and the painter.
struct SceneLayout {
    double horizon;  // wall/floor or sky/ground line
    std::vector<Surface> shelves;
    Surface table{0, 0, 0};
    double windowX = 0, windowY = 0, windowW = 0, windowH = 0;
    std::vector<Surface> floorBands;  // places on the floor or ground, far to near
    std::vector<double> treeX;        // outdoor: tree trunks
};

/// How an item's picture is made.
enum class PictureKind {
    none,       // no picture of its own (reserved names, the skipped second location)
    glyph,      // a catalogue object
    companion,  // the soft shadow that goes with another item
};

/// One `item` element of the scene data and the picture behind it.
struct PlacedItem {
    std::string name;  // as written, blanks included
    std::string type;  // as written
    std::string source;
    bool multiLocation = false;
    int x = 0, y = 0;  // top-left corner in 2x pixels
    PictureKind kind = PictureKind::none;
    CatalogObject object;
    int width = 0, height = 0;  // picture size in 2x pixels, even
    double size = 0;            // longest side of the unrotated glyph, 2x pixels
    double rotation = 0;        // radians
    unsigned tint = 0;          // icon colour, or the wash laid over an emoji
    double tintAmount = 0;

    /// The atlas region name: the name without blanks at either end.
    std::string regionName() const;
    /// True when the game makes this item from the atlas (so its region must exist).
    bool needsRegion() const;
};

/// Everything needed to draw and describe scene `index`.
struct ScenePlan {
    int index = 0;
    uint32_t seed = 0;
    SceneStyle style;
    SceneLayout layout;
    std::vector<PlacedItem> items;       // drawing order
    std::vector<CatalogObject> clutter;  // painted into the background, never items
};

}  // namespace contentgen
