#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/media/PixelBuffer.h"

namespace platform::media {

/// The outcome of a decode: a picture, or the reason there is none.
struct DecodeResult {
    std::optional<PixelBuffer> picture;
    std::string error;

    bool ok() const { return picture.has_value(); }
};

/// Decodes PNG and JPEG files held in memory into premultiplied pixel buffers.
class ImageDecoder {
public:
    /// Decodes bytes; anything that is not a whole, sane PNG or JPEG gives an error text. A
    /// picture larger than a pixel buffer may be is refused before any pixel memory is taken.
    static DecodeResult decode(std::span<const uint8_t> bytes);
};

}  // namespace platform::media
