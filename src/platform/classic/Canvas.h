#pragma once

#include <cstdint>

#include "platform/classic/ColorMatrix.h"
#include "platform/classic/ColorTransform.h"
#include "platform/classic/Effects.h"
#include "platform/classic/Matrix.h"
#include "platform/media/PixelBuffer.h"

namespace platform::classic {

class Node;

/// A picture in memory that classic objects draw into: transparent, or opaque over a fill
/// colour. Its pixels are a PixelBuffer, ready to become a texture.
class Canvas {
public:
    /// A width x height canvas; an opaque one ignores the fill colour's alpha.
    Canvas(int width, int height, bool transparent = true, uint32_t fillArgb = 0xFFFFFFFF);
    /// A canvas over existing pixels.
    explicit Canvas(media::PixelBuffer pixels, bool transparent = true);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, double(width()), double(height())}; }
    const media::PixelBuffer& pixels() const { return pixels_; }

    /// Draws an object (without its own position, scale and rotation, with its opacity and
    /// effects) through a matrix; smoothing filters pictures that are scaled or turned.
    void draw(const Node& source, const Matrix& matrix = {}, bool smoothing = false);
    /// Draws an object with a colour transform on everything it draws.
    void draw(const Node& source, const Matrix& matrix, const ColorTransform& transform,
              bool smoothing = false);
    /// Draws another canvas through a matrix.
    void draw(const Canvas& source, const Matrix& matrix = {}, bool smoothing = false);
    /// Copies a rectangle of another canvas to a point, replacing what was there.
    void copyPixels(const Canvas& source, const Rect& sourceRect, Point dest);
    void fillRect(const Rect& rect, uint32_t argb);
    void colorTransform(const Rect& rect, const ColorTransform& transform);
    void applyColorMatrix(const Rect& rect, const ColorMatrix& matrix);
    /// Runs an effect (blur, glow, shadow, colour matrix) over the whole canvas.
    void applyEffect(const Effect& effect);

    /// The colour at a pixel as 0xRRGGBB, and with alpha as 0xAARRGGBB (unpremultiplied).
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    uint32_t getPixel32(int x, int y) const { return pixels_.getPixel32(x, y); }
    void setPixel(int x, int y, uint32_t rgb);
    void setPixel32(int x, int y, uint32_t argb);

    /// Frees the pixels; the canvas is then 0 x 0 and drawing into it does nothing.
    void dispose();
    bool disposed() const { return pixels_.empty(); }

private:
    void keepOpaque();

    media::PixelBuffer pixels_;
    bool transparent_;
};

}  // namespace platform::classic
