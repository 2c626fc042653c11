/*
 * The base gets a copy of the pointer before the body moves it.
 */
#include "game/hidden_objects/BackgroundImage.h"

namespace hidden_objects {

BackgroundImage::BackgroundImage(std::shared_ptr<const platform::classic::Canvas> picture)
    : ImageNode(picture, true) {
    _BITMAP_DATA = std::move(picture);
}

}  // namespace hidden_objects
