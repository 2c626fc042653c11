/*
 * Derives from a planned item its atlas region name and whether that region is needed.
 */
#include "ScenePlan.h"

namespace contentgen {

std::string PlacedItem::regionName() const {
    // Trims blanks only, not tabs; an all-blank name gives an empty one.
    auto first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool PlacedItem::needsRegion() const {
    return kind != PictureKind::none;
}

}  // namespace contentgen
