#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace platform::storage {

/// The whole content of a file, or why it could not be read.
struct FileContent {
    std::string bytes;
    /// Names the file and the reason; empty when the file was read.
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Reads a whole file. Never throws: a missing file, a folder in its place, a read error of
/// the disk or a file longer than maxBytes gives an error naming the file.
FileContent readWholeFile(const std::filesystem::path& file,
                          size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace platform::storage
