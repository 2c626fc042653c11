/*
 * Checks MD5, CRC-32, Adler-32 and SHA-256 against known results, and that a CRC may be computed
 * in pieces. One table drives the first three, while SHA-256 has a test of its own.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/media/Adler32.h"
#include "platform/media/Crc32.h"
#include "platform/media/Md5.h"
#include "platform/media/Sha256.h"

using namespace platform::media;

namespace {
struct Vector {
    std::string input;
    const char* md5;
    uint32_t crc32;
    // For "a" (97) the low half is 1 + 97 = 98 and the high half 0 + 98 = 98, which gives
    // 0x00620062. Empty input leaves the starting value 1.
    uint32_t adler32;
};

// Published vectors; the long run of 0xFF bytes crosses many reductions of the Adler sums.
const Vector kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", 0x00000000, 0x00000001},
    {"a", "0cc175b9c0f1b6a831c399e269772661", 0xE8B7BE43, 0x00620062},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", 0x352441C2, 0x024D0127},
    {"123456789", "25f9e794323b453885f5181f1b624d0b", 0xCBF43926, 0x091E01DE},
    {"Wikipedia", "9c677286866aad38f8e9b660f5411814", 0xADAAC02E, 0x11E60398},
    {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6", 0x414FA339,
     0x5BDC0FDA},
    {std::string(100000, '\xff'), "e6083d97d43621163e0f9673bff51596", 0x68C6CEC4, 0x149A302C},
};
}  // namespace

TEST(Checksums, KnownVectors) {
    for (const auto& v : kVectors) {
        // Cut to 20 characters so that a failure on the 100000-byte input stays readable.
        SCOPED_TRACE("input of " + std::to_string(v.input.size()) +
                     " bytes: " + v.input.substr(0, 20));
        EXPECT_EQ(md5Hex(v.input), v.md5);
        EXPECT_EQ(Crc32::of(v.input), v.crc32);
        EXPECT_EQ(adler32(v.input), v.adler32);
        // The same bytes as a vector must give the same sums as the string.
        std::vector<uint8_t> bytes(v.input.begin(), v.input.end());
        EXPECT_EQ(md5Hex(bytes), v.md5);
        EXPECT_EQ(adler32(bytes), v.adler32);
    }
}

TEST(Checksums, CrcOverPiecesEqualsCrcOfTheWhole) {
    Crc32 crc;
    crc.update("ab");
    // An empty piece must leave the running value unchanged.
    crc.update(std::vector<uint8_t>{});
    crc.update("c");
    EXPECT_EQ(crc.value(), Crc32::of("abc"));
    crc.reset();
    EXPECT_EQ(crc.value(), 0u);
}

TEST(Checksums, Sha256KnownVectors) {
    EXPECT_EQ(sha256Hex(std::string()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex(std::vector<uint8_t>{'a', 'b', 'c'}),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
