#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fakes/TempFolder.h"
#include "platform/classic/text/Hyphenation.h"
#include "platform/media/PixelBuffer.h"
#include "platform/runtime/Folders.h"

namespace classic_test {

/// Points the application folder at the build's (fonts, hyphenation patterns) once.
class ClassicTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static fakes::TempFolder temp;
        static bool configured = false;
        if (configured)
            return;
        configured = true;
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, temp / "storage",
                                              temp / "documents");
        platform::classic::text::Hyphenation::registerEnglish();
    }
};

/// Alpha of a pixel of a premultiplied buffer.
inline int alphaAt(const platform::media::PixelBuffer& b, int x, int y) {
    return static_cast<int>(b.getPixel32(x, y) >> 24);
}

/// Writes a buffer as PNG (unpremultiplied RGBA).
bool writePng(const platform::media::PixelBuffer& b, const std::filesystem::path& file);

}  // namespace classic_test
