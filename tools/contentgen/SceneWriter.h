#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "Canvas.h"
#include "GlyphSet.h"
#include "ScenePlan.h"

namespace contentgen {

/// Writes the level files of one scene at both texture factors: the item atlas, background,
/// foreground and depth map. Safe to run for different scenes on different threads.
class SceneWriter {
public:
    SceneWriter(const GlyphSet& glyphs, std::filesystem::path appDir,
                std::optional<std::filesystem::path> previewDir)
        : glyphs_(glyphs), appDir_(std::move(appDir)), previewDir_(std::move(previewDir)) {}

    /// Writes the files and returns the finished scene at 2x (background, items, foreground),
    /// from which the thumbnail and the launch pictures are made.
    std::unique_ptr<Canvas> write(const ScenePlan& plan) const;

    /// The folders the level files go to, relative to the application folder.
    static std::filesystem::path atlasXml(int factor, int scene);
    static std::filesystem::path atlasImage(int factor, int scene);
    static std::filesystem::path background(int factor, int scene);
    static std::filesystem::path foreground(int factor, int scene);
    static std::filesystem::path depthMap(int scene);

private:
    const GlyphSet& glyphs_;
    std::filesystem::path appDir_;
    std::optional<std::filesystem::path> previewDir_;
};

}  // namespace contentgen
