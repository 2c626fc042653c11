/*
 * Encodes small generated pictures, decodes them again and compares the pixels, then gives the
 * decoder bytes that are wrong, cut short or random. Round trips that lose precision are judged by
 * the worst difference in a single channel, against a stated tolerance. For bad input the rule is
 * that a failed decode brings an error text and nothing crashes.
 */
#include <cstdlib>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageEncoder.h"

using namespace platform::media;

namespace {
// A 16 x 8 picture: a red-to-blue ramp, the right half at alpha 128, one transparent corner.
PixelBuffer sample() {
    PixelBuffer p(16, 8);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint32_t a = x < 8 ? 0xff : 0x80;
            // With x up to 15 and y up to 7 each channel fits its byte: r falls from 255 to 15, b
            // reaches 240 and g reaches 224.
            uint32_t r = 255 - x * 16, b = x * 16, g = y * 32;
            p.setPixel32(x, y, (a << 24) | (r << 16) | (g << 8) | b);
        }
    // Set after the loop, which has just written an opaque colour here.
    p.setPixel32(0, 0, 0);
    return p;
}

// Gives the largest difference among the four bytes, so 0xff102030 against 0xff122030 gives 2. The
// casts to int come before the subtraction, which would wrap round on unsigned values.
int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return worst;
}

// Reads b at the coordinates of a, so b must be at least as large as a.
int worstDistance(const PixelBuffer& a, const PixelBuffer& b) {
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            worst = std::max(worst, channelDistance(a.getPixel32(x, y), b.getPixel32(x, y)));
    return worst;
}

// A PNG signature and header chunk announcing the given size, with nothing after it.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> bytes{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG stores numbers with the high byte first, so 16384 (0x4000) goes out as 0, 0, 0x40, 0.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back((v >> shift) & 0xff);
    // The first five bytes complete the 13 announced as the chunk's length (4 + 4 + 5). The last
    // four stand where its checksum goes.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}
}  // namespace

TEST(ImageCodec, PngRoundTripKeepsPremultipliedPixels) {
    auto original = sample();
    auto decoded = ImageDecoder::decode(ImageEncoder::png(original));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    ASSERT_EQ(decoded.picture->width, 16);
    ASSERT_EQ(decoded.picture->height, 8);
    // Opaque and transparent pixels come back exactly; half-transparent ones within rounding.
    EXPECT_EQ(decoded.picture->pixels[0 * 4 + 3], 0);
    EXPECT_EQ(decoded.picture->getPixel32(3, 5), original.getPixel32(3, 5));
    // PNG stores colours that are not multiplied by alpha, so premultiplied ones are divided on
    // writing and multiplied again on reading. At alpha 128 that can shift a channel slightly.
    EXPECT_LE(worstDistance(original, *decoded.picture), 2);
    EXPECT_EQ(decoded.picture->pixels.size(), original.pixels.size());
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque) {
    PixelBuffer opaque(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            opaque.setPixel32(x, y, 0xff000000u | (x * 8u << 16) | (y * 8u << 8) | 0x40u);
    auto bytes = ImageEncoder::jpeg(opaque, 95);
    auto decoded = ImageDecoder::decode(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    // JPEG holds no alpha, so the decoder has to supply 0xff itself.
    EXPECT_EQ(decoded.picture->getPixel32(31, 31) >> 24, 0xffu);
    EXPECT_LE(worstDistance(opaque, *decoded.picture), 12);
    // The same picture must shrink at quality 10, which shows that the argument has an effect.
    EXPECT_LT(ImageEncoder::jpeg(opaque, 10).size(), bytes.size());
}

TEST(ImageCodec, EmptyPictureEncodesToNothing) {
    EXPECT_TRUE(ImageEncoder::png(PixelBuffer()).empty());
    EXPECT_TRUE(ImageEncoder::jpeg(PixelBuffer(), 80).empty());
    EXPECT_FALSE(ImageEncoder::savePng(PixelBuffer(), "/nonexistent/x.png"));
}

TEST(ImageCodec, RefusesWhatIsNotAWholeSanePngOrJpeg) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    std::vector<uint8_t> bmp{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    const Case cases[] = {
        {"nothing", {}},
        {"a GIF", gif},
        {"a BMP", bmp},
        {"a signature only", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}},
        {"a JPEG start only", {0xff, 0xd8, 0xff}},
        {"a PNG header with no data", pngHeader(4, 4)},
        {"a PNG claiming a huge size", pngHeader(100000, 100000)},
        {"a PNG claiming too many pixels", pngHeader(16384, 16384)},
    };
    for (const auto& c : cases) {
        auto r = ImageDecoder::decode(c.bytes);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
    // 16384 by 16384 is 268435456 pixels, or 1 GiB at four bytes each. The text is checked because
    // missing data would make this file fail as well, and only the message shows that the size was
    // the reason.
    EXPECT_NE(ImageDecoder::decode(pngHeader(16384, 16384)).error.find("out of range"),
              std::string::npos);
}

TEST(ImageCodec, TruncatedFilesGiveErrors) {
    auto png = ImageEncoder::png(sample());
    auto jpeg = ImageEncoder::jpeg(sample(), 80);
    // A PNG cut inside its closing 12-byte end chunk still holds every pixel; any shorter
    // cut loses pixels.
    for (const auto* file : {&png, &jpeg}) {
        // cut stays below this bound, so the JPEG is short by at least two bytes, the length of
        // its end marker.
        size_t whole = file == &png ? file->size() - 12 : file->size() - 1;
        for (size_t cut = 0; cut < whole; cut += 3) {
            std::vector<uint8_t> part(file->begin(), file->begin() + cut);
            EXPECT_FALSE(ImageDecoder::decode(part).ok())
                << (file == &png ? "PNG" : "JPEG") << " cut at " << cut;
        }
    }
}

TEST(ImageCodec, RandomAndMutatedBytesNeverCrash) {
    // The fixed seed makes each run try the same bytes, so a failure can be repeated.
    std::mt19937 random(1234);
    auto png = ImageEncoder::png(sample());
    auto jpeg = ImageEncoder::jpeg(sample(), 80);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes(random() % 600);
        for (auto& b : bytes)
            b = random() & 0xff;
        // Start some with a real signature so that the decoders get past it.
        if (round % 3 == 1)
            std::copy(png.begin(), png.begin() + 33, std::back_inserter(bytes));
        if (round % 3 == 2)
            bytes.insert(bytes.begin(), {0xff, 0xd8, 0xff, 0xe0});
        auto r = ImageDecoder::decode(bytes);
        // Random bytes are allowed to decode, but not to fail without an error text.
        EXPECT_TRUE(r.ok() || !r.error.empty());

        // Odd rounds damage the PNG and even rounds the JPEG, by four flips of one bit each.
        auto mutated = round % 2 ? png : jpeg;
        for (int flips = 0; flips < 4; ++flips)
            mutated[random() % mutated.size()] ^= 1 << (random() % 8);
        auto m = ImageDecoder::decode(mutated);
        if (m.ok()) {
            // A damaged file may still decode, perhaps with another size, so the buffer is checked
            // against the size the picture itself reports. The cast comes first so that the
            // product is computed as size_t and cannot overflow an int.
            EXPECT_EQ(m.picture->pixels.size(),
                      static_cast<size_t>(m.picture->width) * m.picture->height * 4);
        } else {
            EXPECT_FALSE(m.error.empty());
        }
    }
}
