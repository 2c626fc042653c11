#pragma once

#include "GlyphSet.h"
#include "ScenePlan.h"

namespace contentgen {

/// Lays out one scene from its index alone: furniture, which objects hide where, and which
/// items take the special types of the scene data (always, ghost, scenery, companion,
/// multi-location, foreground).
class ScenePlanner {
public:
    static constexpr int kPadding = 4;  // transparent margin around each picture (outline room)

    explicit ScenePlanner(const GlyphSet& glyphs) : glyphs_(glyphs) {}

    ScenePlan plan(int index) const;

    /// The even-sized box holding a glyph of the given longest side after rotation.
    static std::pair<int, int> pictureSize(int glyphW, int glyphH, double size, double rotation);

private:
    const GlyphSet& glyphs_;
};

}  // namespace contentgen
