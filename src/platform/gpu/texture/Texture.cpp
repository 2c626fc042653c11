/*
 * Builds textures as views on a shared pixel source, each holding a size in points and a matrix
 * from its own 0-to-1 coordinates to the source's. A region joins its matrix to its parent's when
 * it is made, so a region of a region still reaches the source in one step.
 */
#include "platform/gpu/texture/Texture.h"

#include <cmath>

namespace platform::gpu {

Texture::Texture(std::shared_ptr<TextureSource> source, double width, double height, Matrix uv,
                 std::optional<Rectangle> frame, std::shared_ptr<Texture> parent)
    : source_(std::move(source)),
      width_(width),
      height_(height),
      uvToSource_(uv),
      frame_(frame),
      parent_(std::move(parent)) {}

std::shared_ptr<Texture> Texture::fromPixelBuffer(media::PixelBuffer pixels, bool mipMapping,
                                                  double scale) {
    auto source = std::make_shared<TextureSource>(std::move(pixels), mipMapping, scale);
    // The scale is read back from the source, which replaces zero or less with 1, so the division
    // stays valid.
    double w = source->nativeWidth() / source->scale();
    double h = source->nativeHeight() / source->scale();
    return std::shared_ptr<Texture>(new Texture(source, w, h, {}, {}, nullptr));
}

std::shared_ptr<Texture> Texture::makeRenderTarget(double width, double height, double scale) {
    if (scale <= 0)
        scale = 1;
    // Pixels are whole, so the size is rounded up and the points are worked out again from it:
    // 10.2 points at scale 2 need 20.4 pixels, get 21, and the texture becomes 10.5 points wide.
    auto source =
        std::make_shared<TextureSource>(static_cast<int>(std::ceil(width * scale)),
                                        static_cast<int>(std::ceil(height * scale)), scale);
    double w = source->nativeWidth() / scale, h = source->nativeHeight() / scale;
    return std::shared_ptr<Texture>(new Texture(source, w, h, {}, {}, nullptr));
}

std::shared_ptr<Texture> Texture::fromTexture(std::shared_ptr<Texture> parent,
                                              const Rectangle& region,
                                              std::optional<Rectangle> frame, bool rotated) {
    double pw = parent->regionWidth(), ph = parent->regionHeight();
    // Region-normalised coordinates into the parent's own.
    Matrix toParent{pw > 0 ? region.width / pw : 0,
                    0,
                    0,
                    ph > 0 ? region.height / ph : 0,
                    pw > 0 ? region.x / pw : 0,
                    ph > 0 ? region.y / ph : 0};
    double w = region.width, h = region.height;
    // A 30 by 50 region gives a 50 by 30 texture, whose corner (0, 0) lands on the region's top
    // right, (1, 0).
    if (rotated) {
        // The picture's top edge runs down the region's right edge: (u, v) -> (1 - v, u).
        toParent = Matrix{0, 1, -1, 0, 1, 0}.then(toParent);
        std::swap(w, h);
    }
    // The order matters: region to parent first, then parent to source.
    Matrix uv = toParent.then(parent->uvToSource());
    return std::shared_ptr<Texture>(new Texture(parent->source(), w, h, uv, frame, parent));
}

}  // namespace platform::gpu
