#pragma once

#include <memory>

#include "Canvas.h"
#include "GlyphSet.h"
#include "ScenePlan.h"

namespace contentgen {

/// Draws the 2x picture of one scene item: the glyph scaled, turned and tinted, or the soft
/// shadow of a companion.
class ItemPainter {
public:
    explicit ItemPainter(const GlyphSet& glyphs) : glyphs_(glyphs) {}

    std::unique_ptr<Canvas> paint(const PlacedItem& item) const;

private:
    void paintGlyph(const PlacedItem& item, Canvas& out) const;

    const GlyphSet& glyphs_;
};

}  // namespace contentgen
