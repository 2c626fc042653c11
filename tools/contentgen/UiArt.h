#pragma once

#include <filesystem>
#include <optional>

namespace contentgen {

class GlyphLibrary;

/// The interface pictures under ui/: button skins per texture factor (sized for their
/// nine-slice grids), panel frame and backdrop tiles, paper, particles, link buttons, the menu
/// buttons' icons, and the atlas of coin frames, stars and play-mode icons.
class UiArt {
public:
    explicit UiArt(const GlyphLibrary& glyphs) : glyphs_(glyphs) {}

    /// Writes into `uiDir`; with `sheet`, also a contact sheet of everything for a person to look
    /// at.
    void write(const std::filesystem::path& uiDir,
               const std::optional<std::filesystem::path>& sheet) const;

private:
    const GlyphLibrary& glyphs_;
};

}  // namespace contentgen
