#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/FileAddress.h"

namespace platform::storage {

/// Whole-file access to the application, storage and documents folders by file address
/// (FileAddress). Every failure, a refused address included, gives false or nothing and one
/// log line; the application folder is never written.
class Files {
public:
    static bool exists(std::string_view address);
    static bool isFolder(std::string_view address);
    /// The names in a folder, sorted; nothing when it is no folder.
    static std::optional<std::vector<std::string>> list(std::string_view address);

    static std::optional<std::vector<uint8_t>> readBytes(std::string_view address);
    static std::optional<std::string> readText(std::string_view address);

    /// Replaces the file's whole content (creating it and its folders when missing).
    static bool write(std::string_view address, std::string_view bytes);
    static bool write(std::string_view address, const std::vector<uint8_t>& bytes);
    /// Creates a folder and its missing parents.
    static bool createFolder(std::string_view address);
    /// Deletes a file, or a folder with everything in it; never a root folder.
    static bool remove(std::string_view address);
};

}  // namespace platform::storage
