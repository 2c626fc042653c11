#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::media {

/// The Adler-32 checksum of the zlib format; 1 for no bytes.
uint32_t adler32(std::string_view bytes);
uint32_t adler32(const std::vector<uint8_t>& bytes);

}  // namespace platform::media
