#pragma once

#include <filesystem>

namespace contentgen {

/// directLinks.xml: the store pages of the studio's other apps and of two e-books, for each
/// store the builds are made for.
struct DirectLinksFile {
    static void write(const std::filesystem::path& file);
};

}  // namespace contentgen
