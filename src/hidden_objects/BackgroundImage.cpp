/*
 * Puts the given picture into the static shared by all instances, so making one without a picture
 * empties it.
 */
#include "hidden_objects/BackgroundImage.h"

namespace hidden_objects {

BackgroundImage::BackgroundImage(std::shared_ptr<const platform::media::PixelBuffer> picture) {
    _BITMAP_DATA = std::move(picture);
}

}  // namespace hidden_objects
