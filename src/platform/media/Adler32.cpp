#include "platform/media/Adler32.h"

#include <algorithm>

namespace platform::media {

namespace {
constexpr uint32_t kBase = 65521;
// The longest run of bytes whose sums cannot overflow 32 bits before they are reduced.
constexpr size_t kMaxRun = 5552;
}  // namespace

uint32_t adler32(std::string_view bytes) {
    uint32_t a = 1;
    uint32_t b = 0;
    while (!bytes.empty()) {
        size_t run = std::min(bytes.size(), kMaxRun);
        for (size_t i = 0; i < run; ++i) {
            a += static_cast<uint8_t>(bytes[i]);
            b += a;
        }
        a %= kBase;
        b %= kBase;
        bytes.remove_prefix(run);
    }
    return (b << 16) | a;
}

uint32_t adler32(const std::vector<uint8_t>& bytes) {
    return adler32(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform::media
