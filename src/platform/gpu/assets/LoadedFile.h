#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/ImageDecoder.h"

namespace platform::gpu::assets {

/// What a worker made of one file: its bytes, and the picture when it was asked to decode.
struct LoadedFile {
    std::vector<uint8_t> bytes;
    std::string error;
    std::optional<media::PixelBuffer> picture;
    bool ok() const { return error.empty(); }
};

/// Reads a file, and decodes it as a picture when asked; safe on any thread.
LoadedFile loadFile(const std::filesystem::path& file, bool decode);

}  // namespace platform::gpu::assets
