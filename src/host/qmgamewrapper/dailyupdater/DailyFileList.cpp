/*
 * Turns the XML list into entries in document order, leaving names and digests unchecked for the
 * updater and the loader to judge.
 */
#include "host/qmgamewrapper/dailyupdater/DailyFileList.h"

#include <charconv>

#include <pugixml.hpp>

namespace qmgamewrapper::dailyupdater {

namespace {

// The whole text must be a number that fits 32 bits: "120" gives 120, while "120kb", "-5", "" and
// "4294967296" give 0.
uint32_t sizeOf(const char* text) {
    uint32_t size = 0;
    const std::string_view view(text);
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), size);
    return ec == std::errc() && end == view.data() + view.size() ? size : 0;
}

}  // namespace

std::optional<std::vector<DailyFileEntry>> parseDailyFileList(const std::string& xml,
                                                              std::string* error) {
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(xml.data(), xml.size());
    // A root without "file" children passes and gives an empty list, which is not an error.
    if (!parsed || !doc.document_element()) {
        if (error)
            *error = parsed ? "the list has no root element" : parsed.description();
        return std::nullopt;
    }
    std::vector<DailyFileEntry> entries;
    for (const auto& file : doc.document_element().children("file")) {
        entries.push_back({file.attribute("name").value(), file.attribute("md5").value(),
                           file.attribute("sha256").value(),
                           sizeOf(file.attribute("size").value())});
    }
    return entries;
}

}  // namespace qmgamewrapper::dailyupdater
