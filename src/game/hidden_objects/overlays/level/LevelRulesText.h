#pragma once

#include <string>
#include <vector>

namespace hidden_objects::overlays {

/// What a campaign level's description shows: the rules text and the icons, play-mode icon
/// first. Unknown modes read as "normal", unknown difficulties as "easy".
struct LevelRulesText {
    std::string text;
    std::vector<std::string> icons;
};

LevelRulesText levelRulesText(const std::string& playmode, const std::string& difficulty);

}  // namespace hidden_objects::overlays
