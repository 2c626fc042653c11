/*
 * Keeps colours premultiplied in memory while callers see straight ARGB: setPixel32 multiplies by
 * alpha and getPixel32 divides it out again. The trip is lossy at low alpha, and at alpha 0 the
 * colour is gone, so 0x00FF0000 reads back as 0.
 */
#include "platform/media/PixelBuffer.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"

namespace platform::media {

PixelBuffer::PixelBuffer(int w, int h, uint32_t fillArgb)
    : width(std::max(0, w)), height(std::max(0, h)) {
    if (width > kMaxSide || height > kMaxSide || int64_t(width) * height > kMaxPixels) {
        runtime::Log::debug("PixelBuffer: [ERROR] a picture of " + std::to_string(width) + " x " +
                            std::to_string(height) + " is larger than the largest allowed (" +
                            std::to_string(kMaxSide) + " a side, " + std::to_string(kMaxPixels) +
                            " pixels); an empty picture is used");
        width = height = 0;
        return;
    }
    pixels.resize(static_cast<size_t>(width) * height * 4);
    // resize has already zeroed the bytes, which is transparent black, so a fill of 0 needs no
    // pass.
    if (fillArgb != 0)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                setPixel32(x, y, fillArgb);
}

uint32_t PixelBuffer::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    uint32_t a = p[3];
    if (a == 0)
        return 0;
    // Adding a / 2 rounds to nearest: a stored 128 at alpha 128 gives (32640 + 64) / 128 = 255.
    // The cap covers bytes written directly with a colour above its alpha.
    auto un = [a](uint8_t c) { return std::min<uint32_t>(255, (c * 255u + a / 2) / a); };
    return (a << 24) | (un(p[0]) << 16) | (un(p[1]) << 8) | un(p[2]);
}

void PixelBuffer::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    uint32_t a = argb >> 24;
    // For 0x80FF0000, red is stored as (255 * 128 + 127) / 255 = 128.
    auto pre = [a](uint32_t c) { return static_cast<uint8_t>((c * a + 127) / 255); };
    p[0] = pre((argb >> 16) & 0xff);
    p[1] = pre((argb >> 8) & 0xff);
    p[2] = pre(argb & 0xff);
    p[3] = static_cast<uint8_t>(a);
}

}  // namespace platform::media
