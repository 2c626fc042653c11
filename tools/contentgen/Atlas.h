#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace contentgen {

/// A texture atlas: named pictures packed into one image, described by an XML file of
/// `TextureAtlas` / `SubTexture` elements (name, x, y, width, height in image pixels).
class Atlas {
public:
    /// Adds a picture; names must be unique within the atlas.
    void add(const std::string& name, std::unique_ptr<Canvas> picture);
    /// Packs the pictures into rows no wider than `maxWidth` and writes the image and the
    /// description; `imageFile` names the image in the description by its file name.
    void write(const std::filesystem::path& imageFile, const std::filesystem::path& xmlFile,
               int maxWidth) const;

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Canvas> picture;
    };
    std::vector<Entry> entries_;
};

}  // namespace contentgen
