#pragma once

#include "platform/gpu/display/Stage.h"
#include "platform/runtime/SceneProbe.h"

namespace hidden_objects {

/// Opens the GPU display tree to scenario runs: names, classes, stage bounds and flags.
class GpuSceneProbe : public platform::runtime::SceneProbe {
public:
    explicit GpuSceneProbe(platform::gpu::Stage& stage) : stage_(stage) {}
    platform::value::Value dump() const override;

private:
    platform::gpu::Stage& stage_;
};

}  // namespace hidden_objects
