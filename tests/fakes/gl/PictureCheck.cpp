/*
 * Compares a drawn picture with a stored PNG and writes PNG files for both the reference and the
 * failed result. The check goes from update mode to a missing reference, then the size, then the
 * channels, and reports the first difference.
 */
#include "fakes/gl/PictureCheck.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fakes::gl {

namespace {

std::string fixturePath(const std::string& name, const char* suffix) {
    return std::string(HO_FIXTURES_DIR) + "/" + name + suffix;
}

}  // namespace

bool writePng(const platform::media::PixelBuffer& picture, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                          picture.width * 4) != 0;
}

testing::AssertionResult matchesReference(const platform::media::PixelBuffer& picture,
                                          const std::string& name, int tolerance) {
    std::string reference = fixturePath(name, ".png");
    std::string actual = fixturePath(name, ".actual.png");
    const char* update = std::getenv("HO_UPDATE_FIXTURES");
    // Only the exact text "1" turns on update mode, which returns success without comparing.
    if (update && std::strcmp(update, "1") == 0) {
        writePng(picture, reference);
        return testing::AssertionSuccess() << "reference written";
    }
    int w = 0, h = 0, n = 0;
    // The final 4 makes the loader return four channels whatever the file holds, so both buffers
    // share the same byte index.
    unsigned char* ref = stbi_load(reference.c_str(), &w, &h, &n, 4);
    if (!ref) {
        writePng(picture, actual);
        return testing::AssertionFailure() << "no reference " << reference << "; wrote " << actual;
    }
    std::string mismatch;
    // The size must match before the loop, which indexes ref by the length of the picture's own
    // buffer.
    if (w != picture.width || h != picture.height) {
        mismatch = "size " + std::to_string(w) + "x" + std::to_string(h);
    } else {
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            // The subtraction is done in int, and a difference equal to the tolerance passes: with
            // 3, 100 against 103 is accepted and 100 against 104 is not.
            if (std::abs(int(ref[i]) - int(picture.pixels[i])) > tolerance) {
                // Four bytes make a pixel: at width 10, byte 94 is pixel 23, so column 3, row 2,
                // channel 2.
                size_t p = i / 4;
                mismatch = "pixel (" + std::to_string(p % w) + ", " + std::to_string(p / w) +
                           ") channel " + std::to_string(i % 4) + ": " + std::to_string(ref[i]) +
                           " expected, " + std::to_string(picture.pixels[i]) + " drawn";
                break;
            }
        }
    }
    stbi_image_free(ref);
    if (mismatch.empty()) {
        // Clears away the picture that an earlier failed run may have left.
        std::filesystem::remove(actual);
        return testing::AssertionSuccess();
    }
    writePng(picture, actual);
    return testing::AssertionFailure() << name << ": " << mismatch << "; wrote " << actual;
}

}  // namespace fakes::gl
