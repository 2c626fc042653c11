#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/Crc32.h"

namespace wrappertools {

/// A running CRC-32 (as zlib and PNG compute it) that the device-id hash uses: updates over
/// successive pieces give the checksum of the whole. Starts at 0.
class CRC32 {
public:
    void reset() { crc_.reset(); }
    void update(const std::vector<uint8_t>& bytes) { crc_.update(bytes); }
    /// update with the text's UTF-8 bytes.
    void writeString(const std::string& text) { crc_.update(text); }
    uint32_t getValue() const { return crc_.value(); }

private:
    platform::media::Crc32 crc_;
};

}  // namespace wrappertools
