#pragma once

#include "platform/gpu/display/DisplayObjectContainer.h"

namespace platform::gpu {

/// The plain container that screens and widgets are built from.
class Sprite : public DisplayObjectContainer {
public:
    std::string className() const override { return "platform.gpu.Sprite"; }
};

}  // namespace platform::gpu
