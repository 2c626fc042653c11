#pragma once

#include <filesystem>

namespace contentgen {

class GlyphLibrary;

/// The packaged advert feeds (ads/adverts-<platform>.xml) and their 300 x 250 pictures: three
/// demo adverts of other games for the desktop build, one for each store that ships a feed;
/// and the more-games page's packaged pictures moregamesL.jpg (1024 x 600) and moregamesP.jpg
/// (600 x 1024), the same adverts as tiles.
class AdvertArt {
public:
    explicit AdvertArt(const GlyphLibrary& glyphs) : glyphs_(glyphs) {}

    void write(const std::filesystem::path& appDir) const;

private:
    const GlyphLibrary& glyphs_;
};

}  // namespace contentgen
