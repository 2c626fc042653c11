/*
 * Saves XML as indented UTF-8 and turns pugixml's failure results into exceptions that name the
 * file.
 */
#include "XmlFile.h"

#include <stdexcept>

namespace contentgen {

void saveXml(const pugi::xml_document& doc, const std::filesystem::path& file) {
    if (!doc.save_file(file.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
        throw std::runtime_error("cannot write " + file.string());
}

void saveXmlText(const std::string& text, const std::filesystem::path& file) {
    pugi::xml_document doc;
    // Parsing comes before saving, so text that fails to parse leaves an existing file untouched.
    auto result = doc.load_string(text.c_str());
    if (!result)
        throw std::runtime_error("generated XML does not parse (" +
                                 std::string(result.description()) + "): " + file.string());
    saveXml(doc, file);
}

}  // namespace contentgen
