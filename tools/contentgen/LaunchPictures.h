#pragma once

#include <filesystem>

#include "Canvas.h"

namespace contentgen {

class GlyphLibrary;

/// game/startup.jpg (narrow screens) and game/startupHD.jpg: a finished scene under the title.
class LaunchPictures {
public:
    explicit LaunchPictures(const GlyphLibrary& glyphs) : glyphs_(glyphs) {}

    void write(const Canvas& scene, const std::filesystem::path& gameDir) const;

private:
    void draw(const Canvas& scene, Canvas& out) const;

    const GlyphLibrary& glyphs_;
};

}  // namespace contentgen
