#pragma once

#include <cairo.h>

#include <memory>

#include "platform/classic/Matrix.h"
#include "platform/classic/Quality.h"
#include "platform/media/PixelBuffer.h"

namespace platform::classic {

/// What a display object draws with: a Cairo context and the drawing settings of the pass.
/// Private to the classic layer: code above it never sees Cairo.
struct Painter {
    cairo_t* cr = nullptr;
    Quality quality = Quality::High;
    /// Smoothing asked by the caller for pictures drawn in this pass; pictures that ask
    /// for smoothing themselves are smoothed anyway.
    bool smoothing = false;

    cairo_antialias_t antialias() const;
    void setMatrix(const Matrix& m) const;
    Matrix matrix() const;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

/// A Cairo image surface holding a copy of the buffer. Cairo keeps premultiplied BGRA
/// in memory on little-endian machines, our buffers premultiplied RGBA: red and blue swap.
SurfacePtr surfaceFromBuffer(const media::PixelBuffer& buffer);
/// Copies a surface of the same size back into the buffer.
void copySurfaceToBuffer(cairo_surface_t* surface, media::PixelBuffer& buffer);

}  // namespace platform::classic
