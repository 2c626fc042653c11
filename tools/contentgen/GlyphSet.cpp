/*
 * Draws each distinct glyph once in the constructor and later hands out copies. Objects with the
 * same glyph and kind share one master. After construction the map is only read, which is why size
 * takes no lock.
 */
#include "GlyphSet.h"

#include <stdexcept>

#include "GlyphLibrary.h"

namespace contentgen {

namespace {
// The prefix keeps an icon and an emoji with the same text apart.
std::string keyOf(const CatalogObject& object) {
    return (object.icon ? "i:" : "e:") + object.glyph;
}
}  // namespace

GlyphSet::GlyphSet(const GlyphLibrary& library, const std::vector<CatalogObject>& objects) {
    for (const auto& object : objects) {
        auto key = keyOf(object);
        if (masters_.count(key))
            continue;
        // Icon glyphs are drawn white so that tinting is a plain multiply later.
        masters_[key] = object.icon ? library.icon(object.glyph, kPixels, 0xffffff)
                                    : library.emoji(object.glyph, kPixels);
    }
}

// Throws for an object whose glyph was not among those given to the constructor.
const Canvas& GlyphSet::master(const CatalogObject& object) const {
    auto it = masters_.find(keyOf(object));
    if (it == masters_.end())
        throw std::runtime_error("glyph not drawn: " + object.name);
    return *it->second;
}

std::pair<int, int> GlyphSet::size(const CatalogObject& object) const {
    const Canvas& m = master(object);
    return {m.width(), m.height()};
}

std::unique_ptr<Canvas> GlyphSet::copy(const CatalogObject& object) const {
    // Threads may ask for the same master at once, and drawing from a shared cairo surface has to
    // be serialised. The flush completes the copy before the lock is released.
    std::lock_guard lock(mutex_);
    const Canvas& m = master(object);
    auto out = std::make_unique<Canvas>(m.width(), m.height());
    cairo_set_source_surface(out->cr(), m.surface(), 0, 0);
    cairo_paint(out->cr());
    cairo_surface_flush(out->surface());
    return out;
}

}  // namespace contentgen
