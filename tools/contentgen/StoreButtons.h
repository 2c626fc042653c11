#pragma once

#include <filesystem>

namespace contentgen {

/// The rewards services' store buttons for the main menu (lootsieButton.png and
/// sessionMButton.png): a tile with the service's emblem and, at its lower right, the disc on
/// which the host writes the number of rewards waiting.
class StoreButtons {
public:
    static void write(const std::filesystem::path& appDir);
};

}  // namespace contentgen
