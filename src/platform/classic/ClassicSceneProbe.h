#pragma once

#include <memory>

#include "platform/classic/Stage.h"
#include "platform/runtime/SceneProbe.h"

namespace platform::classic {

/// Opens a classic stage to scenario runs: its tree with bounds in window pixels.
class ClassicSceneProbe : public runtime::SceneProbe {
public:
    explicit ClassicSceneProbe(std::weak_ptr<Stage> stage) : stage_(std::move(stage)) {}
    value::Value dump() const override;

private:
    std::weak_ptr<Stage> stage_;
};

}  // namespace platform::classic
