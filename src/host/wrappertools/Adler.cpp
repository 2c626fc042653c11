/*
 * Hands text, or a clamped range of bytes, to the platform's Adler-32 routine.
 */
#include "host/wrappertools/Adler.h"

#include <algorithm>
#include <string_view>

#include "platform/media/Adler32.h"

namespace wrappertools {

uint32_t Adler::stringChecksum(const std::string& text) {
    return platform::media::adler32(text);
}

uint32_t Adler::checkSum(const std::vector<uint8_t>& bytes, uint32_t index, uint32_t length) {
    // Clamping the start first keeps the subtraction below from wrapping. With 10 bytes, index 8
    // and length 5, start is 8, left is 2 and count is 2.
    const size_t start = std::min<size_t>(index, bytes.size());
    const size_t left = bytes.size() - start;
    const size_t count = length == 0 ? left : std::min<size_t>(length, left);
    return platform::media::adler32(
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + start, count));
}

}  // namespace wrappertools
