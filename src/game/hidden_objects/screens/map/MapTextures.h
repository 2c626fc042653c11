#pragma once

#include <memory>
#include <string>

#include "game/hidden_objects/screens/map/MapTile.h"
#include "platform/gpu/display/Image.h"

namespace hidden_objects::screens::map {

/// Which picture and turn a map cell is drawn with: dotted or solid straight and corner
/// pieces for the path, the level plate for level cells.
class MapTextures {
public:
    /// The straight pieces run left to right; the corners join the top and left edges.
    struct Look {
        std::string picture;
        double rotation = 0;
    };
    static constexpr double LEVEL_SCALE = 1.25;
    /// Units a piece is made wider than its picture, so that neighbours overlap.
    static constexpr double OVERLAP = 4;

    static Look lookOf(const MapTile& tile);
    /// A new centred, turned picture for a non-empty cell; null when the picture is missing.
    std::shared_ptr<platform::gpu::Image> getTile(const MapTile& tile) const;
    /// Gives a cell's picture the look the cell has now (after it turned solid).
    void restyle(platform::gpu::Image& picture, const MapTile& tile) const;

private:
    static void size(platform::gpu::Image& picture, const MapTile& tile);
};

}  // namespace hidden_objects::screens::map
