#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::media {

/// The SHA-256 digest of bytes as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
std::string sha256Hex(const std::vector<uint8_t>& bytes);

}  // namespace platform::media
