#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::module {

/// A file named relative to a folder, refused when its name could lead out of the folder.
class FolderPath {
public:
    /// folder / relative, or nothing and the reason in `error` when `relative` is empty,
    /// absolute, or has a ".." part.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& folder,
                                                        const std::filesystem::path& relative,
                                                        std::string* error = nullptr);
};

}  // namespace platform::module
