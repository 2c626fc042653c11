#pragma once

#include <memory>

#include "Canvas.h"
#include "GlyphSet.h"
#include "Rng.h"
#include "ScenePlan.h"

namespace contentgen {

/// Paints the 2x background picture of a scene: a room or a landscape with its clutter, and the
/// contact shadows of the items that stand on something.
class BackgroundPainter {
public:
    explicit BackgroundPainter(const GlyphSet& glyphs) : glyphs_(glyphs) {}

    std::unique_ptr<Canvas> paint(const ScenePlan& plan) const;

private:
    void room(cairo_t* cr, const ScenePlan& plan, Rng& rng) const;
    void landscape(cairo_t* cr, const ScenePlan& plan, Rng& rng) const;
    void clutter(cairo_t* cr, const ScenePlan& plan, Rng& rng) const;
    void shadows(cairo_t* cr, const ScenePlan& plan) const;

    const GlyphSet& glyphs_;
};

}  // namespace contentgen
