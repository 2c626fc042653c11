#include "platform/gpu/DisplacementMapFilter.h"

#include <cmath>

namespace platform::gpu {

DisplacementMapFilter::DisplacementMapFilter(std::shared_ptr<Texture> map, Point mapPoint,
                                             Channel componentX, Channel componentY, double scaleX,
                                             double scaleY)
    : map_(std::move(map)),
      mapPoint_(mapPoint),
      componentX_(componentX),
      componentY_(componentY),
      scaleX_(scaleX),
      scaleY_(scaleY) {}

const std::shared_ptr<Texture>& DisplacementMapFilter::canvas(double width, double height,
                                                              double scale) {
    int w = static_cast<int>(std::ceil(width * scale)),
        h = static_cast<int>(std::ceil(height * scale));
    if (!canvas_ || canvas_->source()->nativeWidth() != w ||
        canvas_->source()->nativeHeight() != h || canvas_->scale() != scale)
        canvas_ = Texture::makeRenderTarget(w / scale, h / scale, scale);
    return canvas_;
}

}  // namespace platform::gpu
