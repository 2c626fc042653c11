#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qmgamewrapper::dailyupdater {

/// One `file` element of a daily file list.
struct DailyFileEntry {
    std::string name;
    std::string md5;
    /// The SHA-256 digest of the file, which every download must match.
    std::string sha256;
    uint32_t size = 0;
};

/// Reads a daily file list: the `file` children of the root element, their attributes read
/// leniently (a missing one is the empty text, a missing or non-numeric size 0). Nothing, with
/// the reason in `error`, when the text is not well-formed XML.
std::optional<std::vector<DailyFileEntry>> parseDailyFileList(const std::string& xml,
                                                              std::string* error);

}  // namespace qmgamewrapper::dailyupdater
