#pragma once

#include <memory>
#include <optional>

#include "platform/gpu/geom/Matrix.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/texture/TextureSource.h"

namespace platform::gpu {

/// A texture: a whole pixel source or a region of another texture. A trimmed region keeps
/// its untrimmed size through its frame: the frame's (x, y) is where the frame starts
/// relative to the region (usually zero or negative) and its size is the untrimmed size.
/// Sizes are in points (pixels divided by the source's scale).
class Texture {
public:
    /// A texture of the whole buffer; mip-maps are made on upload when asked for.
    static std::shared_ptr<Texture> fromPixelBuffer(media::PixelBuffer pixels,
                                                    bool mipMapping = false, double scale = 1);
    /// An empty texture to draw display objects into (Renderer::drawToTexture); size in
    /// points, scale in pixels per point.
    static std::shared_ptr<Texture> makeRenderTarget(double width, double height, double scale = 1);
    /// A region of parent in parent's points; rotated means the region holds the picture
    /// turned a quarter clockwise, as atlas packers store it, so width and height swap.
    static std::shared_ptr<Texture> fromTexture(std::shared_ptr<Texture> parent,
                                                const Rectangle& region,
                                                std::optional<Rectangle> frame = {},
                                                bool rotated = false);

    /// The size the texture shows at: the frame's when trimmed.
    double width() const { return frame_ ? frame_->width : width_; }
    double height() const { return frame_ ? frame_->height : height_; }
    /// The size of the pixels actually held (the trimmed region).
    double regionWidth() const { return width_; }
    double regionHeight() const { return height_; }
    const std::optional<Rectangle>& frame() const { return frame_; }
    double scale() const { return source_->scale(); }
    const std::shared_ptr<TextureSource>& source() const { return source_; }
    /// Maps this texture's own coordinates, (0,0)-(1,1) over the region, to the source's.
    const Matrix& uvToSource() const { return uvToSource_; }

    /// Frees the pixels of the source for every texture sharing it.
    void dispose() { source_->dispose(); }

private:
    Texture(std::shared_ptr<TextureSource> source, double width, double height, Matrix uv,
            std::optional<Rectangle> frame, std::shared_ptr<Texture> parent);

    std::shared_ptr<TextureSource> source_;
    double width_;
    double height_;
    Matrix uvToSource_;
    std::optional<Rectangle> frame_;
    // Held so that the parent's life covers its regions'.
    std::shared_ptr<Texture> parent_;
};

}  // namespace platform::gpu
