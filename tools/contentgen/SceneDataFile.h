#pragma once

#include <filesystem>
#include <vector>

#include "ScenePlan.h"

namespace contentgen {

/// game/sceneData.xml: one `scene` per plan, its `item`s in drawing order.
struct SceneDataFile {
    static void write(const std::vector<ScenePlan>& plans, const std::filesystem::path& file);
};

}  // namespace contentgen
