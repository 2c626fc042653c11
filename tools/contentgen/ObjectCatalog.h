#pragma once

#include <string>
#include <vector>

namespace contentgen {

/// One object a player can recognise and name: the word the target panel shows and the glyph
/// that draws it.
struct CatalogObject {
    std::string name;
    std::string glyph;  // UTF-8
    bool icon = false;  // an icon-font glyph (one colour, tinted) rather than a colour emoji
};

/// The objects hidden in the scenes, and the ones only painted into backgrounds as clutter.
class ObjectCatalog {
public:
    static const std::vector<CatalogObject>& targets();
    /// Pictures for scenery items and for the ghosts that fade in and out.
    static const std::vector<CatalogObject>& scenery();
    static const CatalogObject& ghost();
};

}  // namespace contentgen
