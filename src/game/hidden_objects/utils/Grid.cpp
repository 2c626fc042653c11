#include "game/hidden_objects/utils/Grid.h"

#include <cmath>

namespace hidden_objects::utils {

namespace {

// A grid of no columns or rows would divide by zero; it behaves as one of a single line.
int32_t atLeastOne(int32_t n) {
    return n > 0 ? n : 1;
}

}  // namespace

Grid::Grid(int32_t numRows, int32_t numColumns, int32_t elementWidth, int32_t elementHeight,
           int32_t padding)
    : numRows(numRows),
      numColumns(numColumns),
      padding(padding),
      elementWidth(elementWidth),
      elementHeight(elementHeight) {}

platform::gpu::Point Grid::getXYviaCols(int32_t index) const {
    const int32_t columns = atLeastOne(numColumns);
    const double row = std::floor(double(index) / columns);
    return {double(left) + (index % columns) * (elementWidth + padding),
            double(top) + row * (elementHeight + padding)};
}

platform::gpu::Point Grid::getXYviaRows(int32_t index) const {
    return {double(left), double(top) + (index % atLeastOne(numRows)) * (elementHeight + padding)};
}

}  // namespace hidden_objects::utils
