#pragma once

#include <functional>
#include <memory>

#include "platform/gpu/display/DisplayObject.h"

namespace hidden_objects::utils::fx {

/// Pops an object in from a tenth of its size with a slight overshoot. Making it starts the
/// effect; the tween carries it to its end, so nobody needs to keep it.
class PopFX {
public:
    PopFX(std::shared_ptr<platform::gpu::DisplayObject> mc, double duration = 0.6,
          std::function<void()> onFinished = nullptr, bool transformFromCentre = true);

    std::weak_ptr<platform::gpu::DisplayObject> mc;
    std::function<void()> onFinished;
};

}  // namespace hidden_objects::utils::fx
