#pragma once

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>

namespace contentgen_test {

/// The generated application folder the build hands the tests.
std::filesystem::path appDir();
/// Parses an XML file of the pack; a parse failure fails the calling test.
pugi::xml_document loadXml(const std::filesystem::path& relative);
/// Width and height of a PNG or JPEG of the pack, or nothing when it does not decode.
std::optional<std::pair<int, int>> imageSize(const std::filesystem::path& relative);
/// The asset names (file names without extension) of every file under a folder of the pack.
std::set<std::string> assetNames(const std::string& folder);
/// The region names of an atlas description.
std::set<std::string> atlasRegions(const std::filesystem::path& relative);
/// The game's reading of an item name: blanks (only spaces) trimmed at both ends.
std::string trimBlanks(const std::string& text);

}  // namespace contentgen_test
