/*
 * Locates the pack under test and reads its XML, pictures and file names for the tests. The
 * readers resolve their paths through appDir(), so the folder chosen there applies to them all.
 * Failures show differently: loadXml records a failed expectation, imageSize returns nothing, and
 * assetNames gives an empty set for a missing folder.
 */
#include "PackFiles.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>

namespace contentgen_test {

std::filesystem::path appDir() {
    // The build's own folder stands in when the test runner does not pass HO_APP_DIR.
    const char* dir = std::getenv("HO_APP_DIR");
    // A variable that is set but empty counts as not set.
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(CONTENT_APP_DIR);
}

pugi::xml_document loadXml(const std::filesystem::path& relative) {
    pugi::xml_document doc;
    auto result = doc.load_file((appDir() / relative).c_str());
    // ASSERT cannot be used in a function that returns a value, so the caller carries on with
    // whatever was parsed.
    EXPECT_TRUE(result) << relative << ": " << result.description();
    return doc;
}

std::optional<std::pair<int, int>> imageSize(const std::filesystem::path& relative) {
    int w = 0, h = 0, channels = 0;
    const auto file = appDir() / relative;
    // Decoding the whole picture, not just its header, proves the file is not truncated.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 0);
    if (!pixels)
        return std::nullopt;
    stbi_image_free(pixels);
    return std::make_pair(w, h);
}

std::set<std::string> assetNames(const std::string& folder) {
    std::set<std::string> names;
    const auto root = appDir() / folder;
    if (!std::filesystem::is_directory(root))
        return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            names.insert(entry.path().stem().string());
    return names;
}

std::set<std::string> atlasRegions(const std::filesystem::path& relative) {
    std::set<std::string> names;
    auto doc = loadXml(relative);
    for (auto sub : doc.child("TextureAtlas").children("SubTexture"))
        names.insert(sub.attribute("name").as_string());
    return names;
}

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    // For " a b " first is 1 and the last non-blank is at 3, so three characters, "a b", are kept;
    // inner blanks stay.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace contentgen_test
