#pragma once

#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/SceneProbe.h"

namespace hidden_objects {

/// Opens the GPU display tree to scenario runs: names, classes, bounds in window pixels
/// (where taps land) and flags.
class GpuSceneProbe : public platform::runtime::SceneProbe {
public:
    explicit GpuSceneProbe(platform::gpu::GpuRuntime& display) : display_(display) {}
    platform::value::Value dump() const override;

private:
    platform::gpu::GpuRuntime& display_;
};

}  // namespace hidden_objects
