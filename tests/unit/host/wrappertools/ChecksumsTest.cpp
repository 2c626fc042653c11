/*
 * Checks the Adler-32 and CRC-32 checksums against known values and at their edges: empty input,
 * ranges beyond the data and input fed in pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/wrappertools/Adler.h"
#include "host/wrappertools/CRC32.h"

namespace wrappertools {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ChecksumsTest, AdlerOfARangeIsCutToTheBytesThereAre) {
    const Bytes abc{'a', 'b', 'c'};
    struct Case {
        Bytes bytes;
        uint32_t index, length, expected;
    };
    // A length of 0 means "up to the end", so index 1 with length 0 covers "bc". For "abc" the low
    // half is 1 + 97 + 98 + 99 = 295 = 0x0127, and the high half adds up the running sums, 98 +
    // 196 + 295 = 589 = 0x024D.
    const Case cases[] = {
        {{}, 0, 0, 1},           {abc, 3, 0, 1},  // an index at the end
        {abc, 7, 2, 1},                           // and past it
        {abc, 0, 0, 0x024D0127},                  // "abc"
        {abc, 0, 9, 0x024D0127},                  // a length past the end
        {abc, 1, 1, 0x00630063},                  // "b"
        {abc, 1, 0, 0x012900C6},                  // "bc"
    };
    for (const auto& c : cases)
        EXPECT_EQ(Adler::checkSum(c.bytes, c.index, c.length), c.expected)
            << c.bytes.size() << " bytes from " << c.index << " for " << c.length;
    EXPECT_EQ(Adler::stringChecksum("Wikipedia"), 0x11E60398u);
    // A long run crosses many reductions of the sums.
    EXPECT_EQ(Adler::checkSum(Bytes(100000, 0xFF)), 0x149A302Cu);
}

TEST(ChecksumsTest, CrcStartsAtZeroAndRunsOverPieces) {
    CRC32 crc;
    EXPECT_EQ(crc.getValue(), 0u);
    crc.update({});
    EXPECT_EQ(crc.getValue(), 0u);
    // The state carries over between calls, so "ab" and then "c" must equal "abc" in one go.
    crc.writeString("ab");
    crc.writeString("c");
    CRC32 whole;
    whole.update({'a', 'b', 'c'});
    EXPECT_EQ(crc.getValue(), whole.getValue());
    EXPECT_EQ(whole.getValue(), 0x352441C2u);
    // Without the reset the digits would continue the sum of "abc" and miss the standard check
    // value below.
    whole.reset();
    whole.writeString("123456789");
    EXPECT_EQ(whole.getValue(), 0xCBF43926u);
}

}  // namespace
}  // namespace wrappertools
