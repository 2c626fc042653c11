#pragma once

#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::minigames::match3 {

/// The board's chequered squares: black, 0.4 opaque where row + column is even, else 0.6.
class Match3CheckeredBackground : public platform::gpu::Sprite {
public:
    Match3CheckeredBackground(double width, double height, int columns, int rows);
    std::string className() const override {
        return "hidden_objects.minigames.match3.Match3CheckeredBackground";
    }
};

}  // namespace hidden_objects::minigames::match3
