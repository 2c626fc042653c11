#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wrappertools {

/// The Adler-32 checksum (the zlib format's) that the device-id hash uses.
class Adler {
public:
    /// Of the text's UTF-8 bytes.
    static uint32_t stringChecksum(const std::string& text);
    /// Of a range of the bytes: an index at or past the end becomes the end; a length of 0
    /// means up to the end; a length that runs past the end is cut there. 1 for no bytes.
    static uint32_t checkSum(const std::vector<uint8_t>& bytes, uint32_t index = 0,
                             uint32_t length = 0);
};

}  // namespace wrappertools
