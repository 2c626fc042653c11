#pragma once

#include <filesystem>

namespace contentgen {

class GlyphLibrary;

/// The quick-launch settings button of the main menu (quickLaunchSettings.png): a dark tile
/// with a padlock, for the stage's top-right corner.
class QuickLaunchButton {
public:
    explicit QuickLaunchButton(const GlyphLibrary& glyphs) : glyphs_(glyphs) {}

    void write(const std::filesystem::path& appDir) const;

private:
    const GlyphLibrary& glyphs_;
};

}  // namespace contentgen
