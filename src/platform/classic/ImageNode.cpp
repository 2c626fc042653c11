/*
 * Draws a canvas as a node's content, copying its pixels into a Cairo surface on each paint. A
 * missing or disposed canvas has empty bounds and draws nothing, so it cannot be hit either.
 */
#include "platform/classic/ImageNode.h"

#include "platform/classic/Painter.h"

namespace platform::classic {

void ImageNode::setCanvas(std::shared_ptr<const Canvas> c) {
    canvas_ = std::move(c);
    invalidate();
}

void ImageNode::setSmoothing(bool s) {
    smoothing_ = s;
    invalidate();
}

Rect ImageNode::contentBounds() const {
    if (!canvas_ || canvas_->disposed())
        return {};
    return canvas_->rect();
}

void ImageNode::paintContent(Painter& painter) const {
    if (!canvas_ || canvas_->disposed())
        return;
    SurfacePtr surface = surfaceFromBuffer(canvas_->pixels());
    cairo_set_source_surface(painter.cr, surface.get(), 0, 0);
    // The filter belongs to the current source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(painter.cr), smoothing_ || painter.smoothing
                                                               ? CAIRO_FILTER_GOOD
                                                               : CAIRO_FILTER_NEAREST);
    cairo_rectangle(painter.cr, 0, 0, canvas_->width(), canvas_->height());
    cairo_fill(painter.cr);
}

}  // namespace platform::classic
