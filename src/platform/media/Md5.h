#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::media {

/// The MD5 digest of bytes as 32 lower-case hexadecimal digits (file checks, not security).
std::string md5Hex(std::string_view bytes);
std::string md5Hex(const std::vector<uint8_t>& bytes);

}  // namespace platform::media
