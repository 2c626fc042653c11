#pragma once

#include <memory>
#include <string>

#include "platform/classic/Canvas.h"
#include "platform/classic/ImageNode.h"

namespace hidden_objects {

/// The decoded launch picture on the native display, smoothed when scaled. The last one made
/// stays for the whole run in _BITMAP_DATA, from which the router draws the menu background.
class BackgroundImage : public platform::classic::ImageNode {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.BackgroundImage";
    static inline std::shared_ptr<const platform::classic::Canvas> _BITMAP_DATA;

    explicit BackgroundImage(std::shared_ptr<const platform::classic::Canvas> picture = nullptr);
    std::string className() const override { return CLASS_NAME; }
};

}  // namespace hidden_objects
