#pragma once

#include "platform/gpu/Stage.h"
#include "platform/runtime/SceneInspector.h"

namespace hidden_objects {

/// Opens the GPU display tree to scenario runs: names, classes, stage bounds and flags.
class GpuSceneInspector : public platform::runtime::SceneInspector {
public:
    explicit GpuSceneInspector(platform::gpu::Stage& stage) : stage_(stage) {}
    platform::value::Value dump() const override;

private:
    platform::gpu::Stage& stage_;
};

}  // namespace hidden_objects
