#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::media {

/// A running CRC-32 (the reflected 0xEDB88320 polynomial of zlib and PNG): updates over
/// successive pieces give the checksum of the whole. Starts at 0.
class Crc32 {
public:
    void update(std::string_view bytes);
    void update(const std::vector<uint8_t>& bytes);
    uint32_t value() const { return value_; }
    void reset() { value_ = 0; }

    /// The checksum of one piece.
    static uint32_t of(std::string_view bytes);

private:
    uint32_t value_ = 0;
};

}  // namespace platform::media
