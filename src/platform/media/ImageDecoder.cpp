/*
 * Turns a picture file in memory into premultiplied RGBA in stages that go from cheap to costly.
 * The signature and file length are checked first, then the header's dimensions, and only then are
 * the pixels decoded and copied into a PixelBuffer. A stage that fails returns its reason as text,
 * with no picture.
 */
#include "platform/media/ImageDecoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include <stb_image.h>

namespace platform::media {

namespace {
bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// stb reads many more formats; only the two the content uses are let through.
bool isPngOrJpeg(std::span<const uint8_t> bytes) {
    static constexpr std::array<uint8_t, 8> png{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    static constexpr std::array<uint8_t, 3> jpeg{0xff, 0xd8, 0xff};
    return startsWith(bytes, png) || startsWith(bytes, jpeg);
}

DecodeResult failure(std::string why) {
    return {std::nullopt, std::move(why)};
}

std::string stbReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown";
}
}  // namespace

DecodeResult ImageDecoder::decode(std::span<const uint8_t> bytes) {
    if (!isPngOrJpeg(bytes))
        return failure("not a PNG or JPEG picture");
    // stb takes the length as an int, so a longer file could not be passed without the cast below
    // changing its size.
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        return failure("picture file too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());

    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels))
        return failure("unreadable picture: " + stbReason());
    // Both limits matter: 16384x4096 is exactly kMaxPixels and passes, while 16384x4097 has legal
    // sides but too large an area.
    if (w <= 0 || h <= 0 || w > PixelBuffer::kMaxSide || h > PixelBuffer::kMaxSide ||
        static_cast<int64_t>(w) * h > PixelBuffer::kMaxPixels)
        return failure("picture size " + std::to_string(w) + "x" + std::to_string(h) +
                       " is out of range");

    // The 4 makes stb deliver RGBA whatever the file holds; channels still receives the file's own
    // count. The pointer frees stb's memory on each way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(data, len, &w, &h, &channels, 4), stbi_image_free);
    if (!rgba)
        return failure("corrupt picture: " + stbReason());

    PixelBuffer out;
    out.width = w;
    out.height = h;
    size_t n = static_cast<size_t>(w) * h * 4;
    out.pixels.assign(rgba.get(), rgba.get() + n);
    // Premultiplies with rounding: 200 at alpha 128 becomes (25600 + 127) / 255 = 100. Opaque
    // pixels would come out unchanged, so they are skipped.
    for (size_t i = 0; i < n; i += 4) {
        uint32_t a = out.pixels[i + 3];
        if (a == 255)
            continue;
        for (size_t c = 0; c < 3; ++c)
            out.pixels[i + c] = static_cast<uint8_t>((out.pixels[i + c] * a + 127) / 255);
    }
    return {std::move(out), {}};
}

}  // namespace platform::media
