#pragma once

#include <array>
#include <memory>

#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/Image.h"

namespace platform::gpu::ui {

/// A picture stretched by a nine-slice grid: the corners keep their size, the edges stretch
/// along one axis and the centre along both. Made of nine images of regions of one texture.
/// A size smaller than the corners shrinks the corners evenly.
class NineSlice : public DisplayObjectContainer {
public:
    /// grid: the stretchable centre in the texture's points; it is kept within the texture.
    NineSlice(std::shared_ptr<Texture> texture, Rectangle grid);

    std::string className() const override { return "platform.gpu.ui.NineSlice"; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rectangle& grid() const { return grid_; }
    /// Lays the slices out over width x height points.
    void setSize(double width, double height);
    double sliceWidth() const { return width_; }
    double sliceHeight() const { return height_; }

private:
    void layout();

    std::shared_ptr<Texture> texture_;
    Rectangle grid_;
    double width_;
    double height_;
    // Row by row, top-left first; null where the grid leaves a slice empty.
    std::array<std::shared_ptr<Image>, 9> slices_;
};

}  // namespace platform::gpu::ui
