/*
 * Computes the checksum a byte at a time through a table built at compile time; an update resumes
 * from the value the last one left, so pieces must come in order.
 */
#include "platform/media/Crc32.h"

#include <array>

namespace platform::media {

namespace {
constexpr uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Runs one byte through eight bit steps, lowest bit first: n = 128 shifts down to 1 in
        // seven steps, and the eighth yields kPolynomial itself.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? kPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();
}  // namespace

void Crc32::update(std::string_view bytes) {
    // The running value is kept un-inverted, so the inversion wraps each piece.
    uint32_t c = value_ ^ 0xFFFFFFFFu;
    for (char ch : bytes)
        c = kTable[(c ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (c >> 8);
    value_ = c ^ 0xFFFFFFFFu;
}

void Crc32::update(const std::vector<uint8_t>& bytes) {
    update(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

uint32_t Crc32::of(std::string_view bytes) {
    Crc32 crc;
    crc.update(bytes);
    return crc.value();
}

}  // namespace platform::media
