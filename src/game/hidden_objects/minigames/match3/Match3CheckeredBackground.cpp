/*
 * Fills the given area with a grid of black quads whose opacity alternates, added row by row as
 * children.
 */
#include "game/hidden_objects/minigames/match3/Match3CheckeredBackground.h"

#include <algorithm>

#include "platform/gpu/display/Quad.h"

namespace hidden_objects::minigames::match3 {

Match3CheckeredBackground::Match3CheckeredBackground(double width, double height, int columns,
                                                     int rows) {
    // Zero or negative counts become 1, which keeps the divisions below valid.
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    // Fractions are kept so the squares span the full width: 500 over 8 columns gives 62.5, and
    // column 3 starts at 187.5.
    const double w = width / columns;
    const double h = height / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto square = std::make_shared<platform::gpu::Quad>(w, h, 0x000000);
            square->setX(column * w);
            square->setY(row * h);
            square->setAlpha((row + column) % 2 == 0 ? 0.4 : 0.6);
            addChild(square);
        }
    }
}

}  // namespace hidden_objects::minigames::match3
