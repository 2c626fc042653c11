/*
 * Adds fonts to the shared FontLibrary from raw bytes and checks which family names resolve
 * afterwards. The library is a single instance, so a font added by one test is visible to the rest
 * of the process. generation() rises when a font is accepted and stays put when bytes are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ClassicFixture.h"
#include "platform/classic/text/FontLibrary.h"

using platform::classic::text::FontLibrary;

namespace {

class FontBytesTest : public classic_test::ClassicTest {};

TEST_F(FontBytesTest, AFontFromMemoryServesTheWholeProcessByItsFamily) {
    // A face of the Lato package that the application folder does not ship.
    const std::filesystem::path file = "/usr/share/fonts/truetype/lato/Lato-Hairline.ttf";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        GTEST_SKIP() << "fonts-lato is not installed";
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto& fonts = FontLibrary::instance();
    // Asked before addBytes(): an unknown family resolves to some other one instead of failing.
    EXPECT_NE(fonts.resolve("Lato Hairline"), "Lato Hairline");
    int generation = fonts.generation();
    ASSERT_TRUE(fonts.addBytes("Hairline.clip", bytes));
    // Family lookup ignores case.
    EXPECT_TRUE(fonts.hasFamily("lato hairline"));
    EXPECT_EQ(fonts.resolve("Lato Hairline"), "Lato Hairline");
    EXPECT_GT(fonts.generation(), generation);
}

TEST_F(FontBytesTest, BytesThatAreNoFontAreRefused) {
    auto& fonts = FontLibrary::instance();
    int generation = fonts.generation();
    std::string text = "<promotion>not a font at all</promotion>";
    EXPECT_FALSE(fonts.addBytes("a.clip", {}));
    EXPECT_FALSE(fonts.addBytes("b.clip", std::vector<uint8_t>(text.begin(), text.end())));
    EXPECT_EQ(fonts.generation(), generation);
}

TEST_F(FontBytesTest, TheFacesThePartsNameButWeCannotShipHaveStandIns) {
    auto& fonts = FontLibrary::instance();
    // The first three names map to substitute families, while FontAwesome is available and
    // resolves to itself.
    EXPECT_EQ(fonts.resolve("Cooper Black"), "Lobster Two");
    EXPECT_EQ(fonts.resolve("Arial"), "Liberation Sans");
    EXPECT_EQ(fonts.resolve("Verdana"), "Liberation Sans");
    EXPECT_EQ(fonts.resolve("FontAwesome"), "FontAwesome");
}

}  // namespace
