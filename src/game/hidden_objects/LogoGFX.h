#pragma once

#include <memory>

#include "platform/classic/Canvas.h"

namespace hidden_objects {

/// The loading logo built into the game: a lantern glowing on a mossy disc, drawn once.
class LogoGFX {
public:
    static constexpr int SIZE = 160;

    /// The logo picture, SIZE x SIZE with a transparent surround.
    static std::shared_ptr<const platform::classic::Canvas> picture();
};

}  // namespace hidden_objects
