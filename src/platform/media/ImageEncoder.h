#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/PixelBuffer.h"

namespace platform::media {

/// Encodes pixel buffers as PNG or JPEG files in memory.
class ImageEncoder {
public:
    /// PNG with alpha; an empty buffer gives no bytes.
    static std::vector<uint8_t> png(const PixelBuffer& picture);
    /// JPEG at quality 1..100 (clamped); alpha is dropped, colours are the unpremultiplied ones.
    static std::vector<uint8_t> jpeg(const PixelBuffer& picture, int quality);
    /// Writes the picture as a PNG file; false with the reason in `error` when it cannot.
    static bool savePng(const PixelBuffer& picture, const std::filesystem::path& file,
                        std::string* error = nullptr);
};

}  // namespace platform::media
