#pragma once

#include <cstdint>

#include "platform/gpu/display/Sprite.h"

namespace hidden_objects {

/// A black block that keeps room free for an advert box at the top of an overlay.
class AdDummy : public platform::gpu::Sprite {
public:
    AdDummy(int32_t wid, int32_t hei, double trans = 0.9);

    std::string className() const override { return "hidden_objects.AdDummy"; }
};

}  // namespace hidden_objects
