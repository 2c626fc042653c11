/*
 * Connects the classic types to Cairo: quality to antialiasing, matrices both ways, and pixel
 * buffers to image surfaces and back. A surface is a separate copy of its buffer, so drawing on it
 * reaches the buffer only through copySurfaceToBuffer().
 */
#include "platform/classic/Painter.h"

#include <cstring>
#include <string>

#include "platform/runtime/Log.h"

namespace platform::classic {

cairo_antialias_t Painter::antialias() const {
    switch (quality) {
        case Quality::Low:
            return CAIRO_ANTIALIAS_NONE;
        case Quality::Medium:
            return CAIRO_ANTIALIAS_FAST;
        case Quality::High:
            return CAIRO_ANTIALIAS_GOOD;
        case Quality::Best:
            return CAIRO_ANTIALIAS_BEST;
    }
    return CAIRO_ANTIALIAS_GOOD;
}

// Replaces the context's whole matrix, unlike cairo_transform, which adds to it.
void Painter::setMatrix(const Matrix& m) const {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

Matrix Painter::matrix() const {
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    // Cairo's xx, yx, xy, yy are a, b, c, d in that order, so a matrix set by setMatrix reads back
    // in the same layout.
    return {cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
}

namespace {

// Swapping bytes 0 and 2 converts either way between RGBA and BGRA.
void copySwapped(const uint8_t* from, int fromStride, uint8_t* to, int toStride, int width,
                 int height) {
    for (int y = 0; y < height; ++y) {
        // Widened before multiplying: a picture of 30000 x 30000 has 3.6 billion bytes, more than
        // a 32-bit int can hold.
        const uint8_t* s = from + static_cast<size_t>(y) * fromStride;
        uint8_t* d = to + static_cast<size_t>(y) * toStride;
        for (int x = 0; x < width; ++x, s += 4, d += 4) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = s[3];
        }
    }
}

}  // namespace

SurfacePtr surfaceFromBuffer(const media::PixelBuffer& buffer) {
    // At least one pixel each way, so an empty buffer still yields a surface that can be drawn on.
    int w = std::max(1, buffer.width), h = std::max(1, buffer.height);
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        // Larger than Cairo can draw into: draw into a blank pixel that is never copied back.
        runtime::Log::debug("classic: a picture of " + std::to_string(buffer.width) + " x " +
                            std::to_string(buffer.height) + " is too large to draw into");
        s.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
        return s;
    }
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty after they
    // are changed.
    cairo_surface_flush(s.get());
    if (!buffer.empty())
        copySwapped(buffer.pixels.data(), buffer.width * 4, cairo_image_surface_get_data(s.get()),
                    cairo_image_surface_get_stride(s.get()), buffer.width, buffer.height);
    else
        std::memset(cairo_image_surface_get_data(s.get()), 0,
                    static_cast<size_t>(cairo_image_surface_get_stride(s.get())) * h);
    cairo_surface_mark_dirty(s.get());
    return s;
}

void copySurfaceToBuffer(cairo_surface_t* surface, media::PixelBuffer& buffer) {
    // A size mismatch leaves the buffer as it was. This also keeps the 1 x 1 fallback surface from
    // being copied over a large picture.
    if (buffer.empty() || cairo_image_surface_get_width(surface) != buffer.width ||
        cairo_image_surface_get_height(surface) != buffer.height)
        return;
    cairo_surface_flush(surface);
    copySwapped(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                buffer.pixels.data(), buffer.width * 4, buffer.width, buffer.height);
}

}  // namespace platform::classic
