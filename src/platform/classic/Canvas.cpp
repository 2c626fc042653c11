/*
 * Paints nodes and other canvases into a pixel buffer and edits its pixels directly. Drawing
 * through Cairo turns the buffer into a surface, paints there under the matrix and copies the
 * result back; the rectangle operations clip to whole pixels first. Stored colours are
 * premultiplied, while getPixel32 and setPixel32 deal in unpremultiplied ARGB. On an opaque canvas
 * a write ends with alpha 255, through setPixel32 or keepOpaque.
 */
#include "platform/classic/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/classic/EffectPasses.h"
#include "platform/classic/Node.h"
#include "platform/classic/Painter.h"

namespace platform::classic {

namespace {

// Half-open bounds: x1 and y1 lie one past the last column and row.
struct PixelArea {
    int x0, y0, x1, y1;
};

// Rounds outwards so partly covered pixels count: x 1.2 with width 2 ends at 3.2 and gives columns
// 1 to 3. A rectangle wholly outside, or a disposed canvas, gives an empty area, so the callers'
// loops do nothing.
PixelArea clipped(const Rect& r, int w, int h) {
    return {std::clamp(static_cast<int>(std::floor(r.x)), 0, w),
            std::clamp(static_cast<int>(std::floor(r.y)), 0, h),
            std::clamp(static_cast<int>(std::ceil(r.right())), 0, w),
            std::clamp(static_cast<int>(std::ceil(r.bottom())), 0, h)};
}

}  // namespace

Canvas::Canvas(int width, int height, bool transparent, uint32_t fillArgb)
    : pixels_(width, height, transparent ? fillArgb : (fillArgb | 0xFF000000u)),
      transparent_(transparent) {}

Canvas::Canvas(media::PixelBuffer pixels, bool transparent)
    : pixels_(std::move(pixels)), transparent_(transparent) {
    keepOpaque();
}

void Canvas::draw(const Node& source, const Matrix& matrix, bool smoothing) {
    // Cairo puts a context into an error state when it is given a matrix without an inverse, so
    // such a call ends here.
    if (disposed() || !matrix.invertible())
        return;
    SurfacePtr surface = surfaceFromBuffer(pixels_);
    {
        ContextPtr cr(cairo_create(surface.get()));
        Painter painter{cr.get(), Quality::High, smoothing};
        painter.setMatrix(matrix);
        source.renderSelf(painter);
    }
    // The block above has released the context, so the surface is read only after drawing has
    // ended.
    copySurfaceToBuffer(surface.get(), pixels_);
    keepOpaque();
}

void Canvas::draw(const Node& source, const Matrix& matrix, const ColorTransform& transform,
                  bool smoothing) {
    Canvas layer(width(), height());
    layer.draw(source, matrix, smoothing);
    layer.colorTransform(layer.rect(), transform);
    draw(layer, {}, false);
}

void Canvas::draw(const Canvas& source, const Matrix& matrix, bool smoothing) {
    if (disposed() || source.disposed() || !matrix.invertible())
        return;
    SurfacePtr target = surfaceFromBuffer(pixels_);
    SurfacePtr from = surfaceFromBuffer(source.pixels_);
    {
        ContextPtr cr(cairo_create(target.get()));
        Painter painter{cr.get(), Quality::High, smoothing};
        painter.setMatrix(matrix);
        cairo_set_source_surface(cr.get(), from.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()),
                                 smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        // This rectangle is in the source's own pixels; the matrix set above carries it to the
        // target.
        cairo_rectangle(cr.get(), 0, 0, source.width(), source.height());
        cairo_fill(cr.get());
    }
    copySurfaceToBuffer(target.get(), pixels_);
    keepOpaque();
}

void Canvas::copyPixels(const Canvas& source, const Rect& sourceRect, Point dest) {
    PixelArea a = clipped(sourceRect, source.width(), source.height());
    // The shift uses the unclipped corner: with sourceRect.x at -3 and dest.x at 0 it is 3, so
    // source column 0 lands in column 3 and the cut-off part leaves columns 0 to 2 as they were.
    int dx = static_cast<int>(std::floor(dest.x)) - static_cast<int>(std::floor(sourceRect.x));
    int dy = static_cast<int>(std::floor(dest.y)) - static_cast<int>(std::floor(sourceRect.y));
    for (int y = a.y0; y < a.y1; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= height())
            continue;
        for (int x = a.x0; x < a.x1; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= width())
                continue;
            const uint8_t* s =
                &source.pixels_.pixels[(static_cast<size_t>(y) * source.width() + x) * 4];
            std::copy(s, s + 4, &pixels_.pixels[(static_cast<size_t>(ty) * width() + tx) * 4]);
        }
    }
    keepOpaque();
}

void Canvas::fillRect(const Rect& rect, uint32_t argb) {
    PixelArea a = clipped(rect, width(), height());
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x)
            setPixel32(x, y, argb);
}

void Canvas::colorTransform(const Rect& rect, const ColorTransform& transform) {
    PixelArea a = clipped(rect, width(), height());
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x)
            setPixel32(x, y, transform.apply(getPixel32(x, y)));
}

void Canvas::applyColorMatrix(const Rect& rect, const ColorMatrix& matrix) {
    PixelArea a = clipped(rect, width(), height());
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x)
            setPixel32(x, y, matrix.apply(getPixel32(x, y)));
}

void Canvas::applyEffect(const Effect& effect) {
    // The qualifier is needed because the plain name would find this method instead of the free
    // function.
    classic::applyEffect(pixels_, effect);
    keepOpaque();
}

void Canvas::setPixel(int x, int y, uint32_t rgb) {
    setPixel32(x, y, (getPixel32(x, y) & 0xFF000000u) | (rgb & 0xFFFFFF));
}

void Canvas::setPixel32(int x, int y, uint32_t argb) {
    pixels_.setPixel32(x, y, transparent_ ? argb : (argb | 0xFF000000u));
}

void Canvas::dispose() {
    pixels_ = media::PixelBuffer();
}

// An opaque canvas has no see-through pixels: what was drawn is laid over black.
void Canvas::keepOpaque() {
    if (transparent_)
        return;
    // Only the alpha byte changes. As colours are premultiplied, half-transparent white (128, 128,
    // 128, 128) becomes the grey (128, 128, 128, 255), just what black behind it would give.
    for (size_t i = 3; i < pixels_.pixels.size(); i += 4)
        pixels_.pixels[i] = 255;
}

}  // namespace platform::classic
