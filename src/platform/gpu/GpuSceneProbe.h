#pragma once

#include "platform/gpu/display/Stage.h"
#include "platform/runtime/SceneProbe.h"

namespace platform::gpu {

/// Opens the GPU display tree to scenario runs: names, classes, stage bounds and flags.
class GpuSceneProbe : public runtime::SceneProbe {
public:
    explicit GpuSceneProbe(Stage& stage) : stage_(stage) {}
    value::Value dump() const override;

private:
    Stage& stage_;
};

}  // namespace platform::gpu
