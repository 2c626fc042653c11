#pragma once

#include <memory>

#include "Canvas.h"
#include "GlyphLibrary.h"

namespace contentgen {

/// The memory game's two card faces, square: `card_front`, a light face the item picture
/// lies on, and `card_back`, a patterned face with a question mark.
std::unique_ptr<Canvas> cardFront();
std::unique_ptr<Canvas> cardBack(const GlyphLibrary& glyphs);

}  // namespace contentgen
