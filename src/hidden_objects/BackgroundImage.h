#pragma once

#include <memory>

#include "platform/media/PixelBuffer.h"

namespace hidden_objects {

/// The decoded launch picture. The last one made stays for the whole run in _BITMAP_DATA,
/// from which the router draws the menu background.
class BackgroundImage {
public:
    static inline std::shared_ptr<const platform::media::PixelBuffer> _BITMAP_DATA;

    explicit BackgroundImage(std::shared_ptr<const platform::media::PixelBuffer> picture = nullptr);

    /// The picture of the last instance made.
    const std::shared_ptr<const platform::media::PixelBuffer>& picture() const {
        return _BITMAP_DATA;
    }
};

}  // namespace hidden_objects
