#pragma once

#include <cstdint>

#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::screens::map {

/// A row of three stars, the first count of them full, scaled to a width and centred on its
/// pivot.
class LevelStars : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.map.LevelStars";

    LevelStars(int32_t count, double totalWidth);
    std::string className() const override { return CLASS_NAME; }
};

}  // namespace hidden_objects::screens::map
