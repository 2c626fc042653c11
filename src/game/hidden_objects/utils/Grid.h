#pragma once

#include <cstdint>

#include "platform/gpu/geom/Point.h"

namespace hidden_objects::utils {

/// Cell arithmetic of a grid of equal cells: the level grid and the avatar grid.
class Grid {
public:
    explicit Grid(int32_t numRows = 1, int32_t numColumns = 1, int32_t elementWidth = 50,
                  int32_t elementHeight = 50, int32_t padding = 5);

    int32_t numRows;
    int32_t numColumns;
    int32_t padding;
    int32_t elementWidth;
    int32_t elementHeight;
    int32_t left = 0;
    int32_t top = 0;

    /// The cell of index when the grid is filled row by row.
    platform::gpu::Point getXYviaCols(int32_t index) const;
    /// The cell of index in a single column that restarts at the top every numRows items.
    platform::gpu::Point getXYviaRows(int32_t index) const;
    int32_t thumbWidth() const { return elementWidth; }
    int32_t thumbHeight() const { return elementHeight; }
};

}  // namespace hidden_objects::utils
