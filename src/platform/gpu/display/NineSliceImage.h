#pragma once

#include <cstdint>
#include <memory>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/gpu/texture/Smoothing.h"
#include "platform/gpu/texture/Texture.h"

namespace platform::gpu {

/// A texture cut into nine parts by a grid, its stretchable centre: the corners keep their
/// size, the edges stretch along one axis and the centre along both. Setting width and
/// height resizes it rather than scaling; too small a size shrinks the corners alike.
class NineSliceImage : public DisplayObject {
public:
    /// grid: x, y, width and height of the centre in texture pixels.
    NineSliceImage(std::shared_ptr<Texture> texture, const Rectangle& grid);

    std::string className() const override { return "platform.gpu.NineSliceImage"; }

    void setWidth(double v) override;
    void setHeight(double v) override;
    /// The grid in points.
    const Rectangle& grid() const { return grid_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    uint32_t color() const { return color_; }
    void setColor(uint32_t color);
    Smoothing smoothing() const { return smoothing_; }
    void setSmoothing(Smoothing s);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Batcher& batcher) override;

private:
    std::shared_ptr<Texture> texture_;
    Rectangle grid_;
    double width_;
    double height_;
    uint32_t color_ = 0xffffff;
    Smoothing smoothing_ = Smoothing::Bilinear;
};

}  // namespace platform::gpu
