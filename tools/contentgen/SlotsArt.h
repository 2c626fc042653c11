#pragma once

#include <filesystem>

namespace contentgen {

class GlyphLibrary;

/// The slot machine's reel symbols, as the atlas ui/slotsAtlas: `first` (a star, the wild
/// symbol), `second` (cherries), `third` (a bell) and `fourth` (a diamond), each on a reel card
/// as wide as the reel window's outer columns leave room for.
void writeSlotsArt(const GlyphLibrary& glyphs, const std::filesystem::path& uiDir);

}  // namespace contentgen
