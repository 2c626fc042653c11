#pragma once

#include <filesystem>

namespace contentgen {

/// The match-3 board's pictures, as the atlas ui/match3Atlas: turning gems
/// `piece<1-5>/diamond0000`-`0027` (frame 9 faces the viewer), the `glare` of sparkles, the
/// board's `header` strip and the timer's `bar1` and `bar2` tiles.
void writeMatch3Art(const std::filesystem::path& uiDir);

}  // namespace contentgen
