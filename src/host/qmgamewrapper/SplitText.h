#pragma once

#include <string>
#include <vector>

namespace qmgamewrapper {

/// Splits a text at every separator, keeping empty pieces; a text without one is one piece.
std::vector<std::string> splitText(const std::string& text, char separator);

}  // namespace qmgamewrapper
