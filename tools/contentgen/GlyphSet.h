#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Canvas.h"
#include "ObjectCatalog.h"

namespace contentgen {

class GlyphLibrary;

/// Every catalogue glyph drawn once, large, so that scenes drawn on worker threads only scale
/// and copy pictures and never touch the font machinery.
class GlyphSet {
public:
    static constexpr int kPixels = 160;

    GlyphSet(const GlyphLibrary& library, const std::vector<CatalogObject>& objects);

    /// Width and height of the object's master picture.
    std::pair<int, int> size(const CatalogObject& object) const;
    /// A private copy of the master picture, safe to use on any thread.
    std::unique_ptr<Canvas> copy(const CatalogObject& object) const;

private:
    const Canvas& master(const CatalogObject& object) const;

    std::map<std::string, std::unique_ptr<Canvas>> masters_;
    mutable std::mutex mutex_;
};

}  // namespace contentgen
