#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace contentgen {

class GlyphLibrary;

/// The icons of the menu buttons: the difficulty medallions `diff_easy`, `diff_normal`,
/// `diff_hard`, `diff_practice`, the play-mode medallions `findByPic`, `findBySil`,
/// `findByWord`, `findByRand`, the price badges of locked choices `lock100` and `lock200`, and
/// the product-promotion picture `glf`. Drawn large enough for a tablet's screen, since a
/// chooser icon is 0.7 of a button 0.175 of the screen high.
std::vector<std::pair<std::string, std::unique_ptr<Canvas>>> drawMenuIcons(
    const GlyphLibrary& glyphs);

}  // namespace contentgen
