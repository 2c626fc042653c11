/*
 * Writes a pixel buffer as a PNG by reordering each ARGB value into the RGBA bytes that stb takes,
 * making the target folder first.
 */
#include "ClassicFixture.h"

#include <stb_image_write.h>

#include <vector>

namespace classic_test {

bool writePng(const platform::media::PixelBuffer& b, const std::filesystem::path& file) {
    std::vector<uint8_t> rgba(b.pixels.size());
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            uint32_t p = b.getPixel32(x, y);
            // Rows are packed: (1, 2) in a buffer 5 wide starts at byte (2 * 5 + 1) * 4 = 44.
            uint8_t* d = &rgba[(static_cast<size_t>(y) * b.width + x) * 4];
            d[0] = (p >> 16) & 0xff, d[1] = (p >> 8) & 0xff, d[2] = p & 0xff, d[3] = p >> 24;
        }
    std::filesystem::create_directories(file.parent_path());
    return stbi_write_png(file.c_str(), b.width, b.height, 4, rgba.data(), b.width * 4) != 0;
}

}  // namespace classic_test
