#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Canvas.h"

namespace contentgen {

class GlyphLibrary;

/// The campaign map's pictures: dotted and solid path pieces, the level plate, the level
/// frame, lock and caves, digits, avatars and their lock, the view's frame strip and the
/// options button; and the scrolling background, a file of its own.
class MapArt {
public:
    using Add = std::function<void(const std::string&, std::unique_ptr<Canvas>)>;

    explicit MapArt(const GlyphLibrary& glyphs) : glyphs_(glyphs) {}
    /// Hands every atlas picture to `add`.
    void addPictures(const Add& add) const;
    /// Writes map/mapbackground.png under the application folder.
    static void writeBackground(const std::filesystem::path& appDir);

private:
    const GlyphLibrary& glyphs_;
};

}  // namespace contentgen
