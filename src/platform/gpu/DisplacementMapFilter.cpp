/*
 * Keeps the canvas a filtered object is drawn into, along with the matrix of the last drawing when
 * caching is on. The caller gets the canvas, asks canvasHolds whether its picture can be reused,
 * and calls canvasDrawn after drawing it again.
 */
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
    // Rounding up keeps the edge: 100.2 points at scale 2 need 201 pixels.
    int w = static_cast<int>(std::ceil(width * scale)),
        h = static_cast<int>(std::ceil(height * scale));
    if (!canvas_ || canvas_->source()->nativeWidth() != w ||
        canvas_->source()->nativeHeight() != h || canvas_->scale() != scale) {
        canvas_ = Texture::makeRenderTarget(w / scale, h / scale, scale);
        // A new canvas holds no picture yet, so the remembered matrix must go too.
        drawnWith_.reset();
    }
    return canvas_;
}

void DisplacementMapFilter::setCachesOutput(bool on) {
    cachesOutput_ = on;
    drawnWith_.reset();
}

bool DisplacementMapFilter::canvasHolds(const Matrix& drawnWith) const {
    return cachesOutput_ && drawnWith_ == drawnWith;
}

void DisplacementMapFilter::canvasDrawn(const Matrix& drawnWith) {
    if (cachesOutput_)
        drawnWith_ = drawnWith;
}

}  // namespace platform::gpu
