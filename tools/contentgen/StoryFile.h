#pragma once

#include <filesystem>
#include <vector>

#include "ScenePlan.h"

namespace contentgen {

/// ui/story.xml (asset "story"): one `story` per level with its text in `content`.
struct StoryFile {
    static void write(const std::vector<ScenePlan>& plans, const std::filesystem::path& file);
};

}  // namespace contentgen
