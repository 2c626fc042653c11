/*
 * Keeps a filter's canvas between frames and remembers the matrix it was drawn with, which is how
 * a cached drawing is known to be current.
 */
#include "platform/gpu/filters/DisplayFilter.h"

#include <cmath>

#include "platform/gpu/texture/Texture.h"

namespace platform::gpu {

DisplayFilter::~DisplayFilter() = default;

const std::shared_ptr<Texture>& DisplayFilter::canvas(double width, double height, double scale) {
    int w = static_cast<int>(std::ceil(width * scale)),
        h = static_cast<int>(std::ceil(height * scale));
    if (!canvas_ || canvas_->source()->nativeWidth() != w ||
        canvas_->source()->nativeHeight() != h || canvas_->scale() != scale) {
        // Whole pixels are turned back into points: 10.3 points at scale 2 need 21 pixels, so
        // 10.5. The new texture holds no drawing yet, hence the reset.
        canvas_ = Texture::makeRenderTarget(w / scale, h / scale, scale);
        drawnWith_.reset();
    }
    return canvas_;
}

void DisplayFilter::setCachesOutput(bool on) {
    cachesOutput_ = on;
    drawnWith_.reset();
}

bool DisplayFilter::canvasHolds(const Matrix& drawnWith) const {
    return cachesOutput_ && drawnWith_ == drawnWith;
}

void DisplayFilter::canvasDrawn(const Matrix& drawnWith) {
    if (cachesOutput_)
        drawnWith_ = drawnWith;
}

}  // namespace platform::gpu
