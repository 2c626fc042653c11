#pragma once

#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/SceneProbe.h"

namespace platform::gpu {

/// Opens the GPU display tree to scenario runs: names, classes, bounds in window pixels
/// (where taps land) and flags.
class GpuSceneProbe : public runtime::SceneProbe {
public:
    explicit GpuSceneProbe(GpuRuntime& display) : display_(display) {}
    value::Value dump() const override;

private:
    GpuRuntime& display_;
};

}  // namespace platform::gpu
