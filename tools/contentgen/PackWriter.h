#pragma once

#include <filesystem>
#include <optional>

namespace contentgen {

/// What to generate and where.
struct PackOptions {
    std::filesystem::path appDir;
    /// Full-size pictures of finished scenes and a sheet of the interface art, for people.
    std::optional<std::filesystem::path> previewDir;
    int sceneCount = 12;
    /// When set, only this scene's pictures are drawn (the text files are always complete).
    std::optional<int> onlyScene;
};

/// Writes the whole application folder: scenes in parallel (at most eight threads), the rest
/// beside them.
class PackWriter {
public:
    static void write(const PackOptions& options);
};

}  // namespace contentgen
