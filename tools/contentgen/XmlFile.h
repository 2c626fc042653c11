#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace contentgen {

/// Writes a document with an XML declaration; throws when the file cannot be written.
void saveXml(const pugi::xml_document& doc, const std::filesystem::path& file);
/// Writes XML text after checking that it parses, so a typo fails the build, not the game.
void saveXmlText(const std::string& text, const std::filesystem::path& file);

}  // namespace contentgen
