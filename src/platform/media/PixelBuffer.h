#pragma once

#include <cstdint>
#include <vector>

namespace platform::media {

/// A picture in memory: RGBA, 8 bits a channel, alpha premultiplied, rows top-down with no
/// padding. Decoders produce it, the classic drawing layer draws into it and GPU textures
/// are uploaded from it.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    /// The largest side and area (a 256 MB buffer) of a buffer: a larger one is refused
    /// (empty, with a log line) before any memory is taken.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, uint32_t fillArgb = 0);

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y) as unpremultiplied 0xAARRGGBB; 0 outside the buffer.
    uint32_t getPixel32(int x, int y) const;
    /// Sets the pixel at (x, y) from unpremultiplied 0xAARRGGBB; ignored outside the buffer.
    void setPixel32(int x, int y, uint32_t argb);
};

}  // namespace platform::media
