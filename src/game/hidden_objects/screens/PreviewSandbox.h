#pragma once

#include <cstdint>
#include <vector>

#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/vo/LevelVO.h"

namespace hidden_objects::screens {

/// While it lives, what a previewed panel does to the player's progress stays pretend: the
/// save store is a scratch copy that never writes, and when it goes the coin balance, the
/// campaign list and the level counters of the router come back as they were.
class PreviewSandbox {
public:
    PreviewSandbox();
    ~PreviewSandbox();
    PreviewSandbox(const PreviewSandbox&) = delete;
    PreviewSandbox& operator=(const PreviewSandbox&) = delete;

private:
    LocalStorage::Scratch scratch_;
    int32_t numTokens_;
    int32_t levelsUnlocked_;
    int32_t levelsPlayed_;
    std::vector<vo::LevelVO> mapLevels_;
};

}  // namespace hidden_objects::screens
