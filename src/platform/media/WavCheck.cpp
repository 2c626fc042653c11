/*
 * Walks the chunks of a RIFF WAVE file and gives the first structural fault as words, or an empty
 * string when there is none. The walk starts behind the 12-byte file header without looking at it;
 * isWav is the separate test of that header. It ends at the data chunk, which must follow a format
 * chunk that formatFault accepts.
 */
#include "platform/media/WavCheck.h"

#include <algorithm>
#include <string_view>

namespace platform::media {

namespace {

constexpr size_t kHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFormatBytes = 16;

// The range is not checked here, so callers do that first. The highest byte goes in first: 44 AC
// with count 2 gives 0xAC44, which is 44100.
uint32_t readLe(std::span<const uint8_t> bytes, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | bytes[at + static_cast<size_t>(i)];
    return v;
}

bool tagIs(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
    return bytes.size() >= at + tag.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string formatFault(std::span<const uint8_t> chunk) {
    if (chunk.size() < kFormatBytes)
        return "its format chunk is " + std::to_string(chunk.size()) + " bytes, too short";
    uint32_t channels = readLe(chunk, 2, 2), rate = readLe(chunk, 4, 4);
    uint32_t blockAlign = readLe(chunk, 12, 2), bits = readLe(chunk, 14, 2);
    if (channels == 0 || rate == 0 || blockAlign == 0 || bits == 0)
        return "its format names " + std::to_string(channels) + " channels, " +
               std::to_string(rate) + " frames a second, " + std::to_string(blockAlign) +
               " bytes a frame and " + std::to_string(bits) + " bits a sample";
    return {};
}

}  // namespace

bool WavCheck::isWav(std::span<const uint8_t> bytes) {
    return tagIs(bytes, 0, "RIFF") && tagIs(bytes, 8, "WAVE");
}

std::string WavCheck::fault(std::span<const uint8_t> bytes) {
    bool formatSeen = false;
    // Chunks follow one another, each padded to an even length; what follows the data chunk
    // is not read.
    for (size_t at = kHeaderBytes; at + kChunkHeaderBytes <= bytes.size();) {
        std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        size_t size = readLe(bytes, at + 4, 4);
        size_t body = at + kChunkHeaderBytes;
        // The loop condition keeps body within the bytes, so this subtraction cannot wrap.
        if (size > bytes.size() - body)
            return "its '" + tag + "' chunk claims " + std::to_string(size) + " bytes, only " +
                   std::to_string(bytes.size() - body) + " follow";
        auto chunk = bytes.subspan(body, size);
        if (tag == "fmt ") {
            if (auto why = formatFault(chunk); !why.empty())
                return why;
            formatSeen = true;
        } else if (tag == "data") {
            return formatSeen ? std::string() : "its data chunk comes before any format chunk";
        }
        // An odd size skips one pad byte: a 5-byte chunk at 12 has its body at 20 and the next
        // header at 26.
        at = body + size + (size & 1);
    }
    return formatSeen ? "it has no data chunk" : "it has no format chunk";
}

}  // namespace platform::media
