/*
 * Places the star pictures side by side at their natural size, then fits the whole row to the
 * wanted width with one scale.
 */
#include "game/hidden_objects/screens/map/LevelStars.h"

#include <string>

#include "game/hidden_objects/screens/map/MapPictures.h"

namespace hidden_objects::screens::map {

namespace {
constexpr int kStars = 3;
constexpr double kStarStep = 1.1;
}  // namespace

LevelStars::LevelStars(int32_t count, double totalWidth) {
    for (int i = 0; i < kStars; ++i) {
        auto star = mapPicture(i < count ? "star_" + std::to_string(i) : "star_empty");
        if (!star)
            continue;
        const double w = star->width();
        star->setPivotX(w / 2);
        star->setPivotY(star->height() / 2);
        // Star centres are 1.1 widths apart: for a width of 20 they lie at 10, 32 and 54.
        star->setX(w / 2 + i * w * kStarStep);
        addChild(star);
    }
    const auto bounds = getBounds(this);
    // With no pictures the division below would be by zero.
    if (bounds.width <= 0)
        return;
    setScale(totalWidth / bounds.width);
    setPivotX(bounds.x + bounds.width / 2);
    setPivotY(bounds.y + bounds.height / 2);
}

}  // namespace hidden_objects::screens::map
